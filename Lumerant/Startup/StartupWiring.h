#pragma once

// Loads the catalogue and gives the product manager the selected tags as its
// filter; false (exit code 4) when the catalogue cannot be loaded.
bool InitProductManager();
