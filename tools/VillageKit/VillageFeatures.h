#pragma once

#include <string>

class SceneFileBuilder;

// What every village kit carries for the village's shadows, bats, glow,
// reflective materials and fountain: the shadow camera "Cam_shadow01" over
// the street, an archway with its bridge volume "Bridge_volume01" (four
// upright faces, each a mesh whose first vertex gives a point of the face and
// its outward normal), an awning with its shade box "Shadow_Box01", the bat
// "Bird01", the fountain on the green (basin waters "Water_fountain01/02",
// streams "Fontan_water 01/02", the bowl "Fontan_flat_water 01"), street
// lamps of "Lamp_glass 02/03", a gilded fish vane ("Goldfish"), a silver
// plate ("Silver 01"), a painted sign ("Paintings"), the school's new panes
// ("Windows 02"), the post office's hat on its hook ("Unit_hat01") and the
// quay's projection twin "Quay01_shadow".
namespace VillageFeatures
{
// Where the fountain stands on the green.
constexpr float kFountainX = 1300.0f;
constexpr float kFountainY = -400.0f;
// The archway over the street (its volume spans x from -1100 to -700, y from 150 to 450).
constexpr float kArchX = -900.0f;
// The awning over the street (its shade box spans x from 800 to 1200).
constexpr float kAwningX = 1000.0f;

void AddToScene(SceneFileBuilder& builder);
// The bat "Bird01" alone, in the material "Bat 01" ("bat.png").
void AddBat(SceneFileBuilder& builder);
// The values of those features.
const std::string& Values();
// "Shadowed.txt", "glow_objects.txt", "glow_occluders.txt".
bool WriteFiles(const std::string& folder);
}
