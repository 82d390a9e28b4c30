#pragma once

class CTuningControlListener;

// The snow scenes' red star: the material "Redstar 01" is drawn unlit and its
// first texture's frames run at "Redstar_FPS" frames per second (default 1),
// following the parameter. Nothing without the material. Load thread; the
// link on the render thread.
void AnimateRedStar(CTuningControlListener& owner);
