#pragma once

// The rotation speed sliders' scale: the positions 150 to 1200 stand for the
// speeds 0.15 to 1.2. Both directions are computed in floats, so every speed
// a slider writes shows again at the position that wrote it (in doubles the
// stored 0.7f would show at 699).

// The position of a stored speed, truncated toward zero.
int RotationSpeedPosition(float speed);
// The speed a position writes.
float RotationSpeedValue(int position);
