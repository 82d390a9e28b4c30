#include "TownKitParts.h"

#include <QuadMesh.h>

#include <cstdio>

namespace TownKitParts
{
void AddHouse(SceneFileBuilder& builder, const std::string& name, const SceneFileBuilder::Matrix& place, float width,
              float depth, float height, const std::string& wallMaterial, const std::string& roofMaterial,
              float overhang)
{
    QuadMesh walls;
    walls.AddBox({0, 0, height / 2}, {width / 2, depth / 2, height / 2});
    walls.AddTo(builder, name, wallMaterial, place);
    const float top = 1.0f + overhang;
    QuadMesh roof;
    roof.AddBox({0, 0, height + overhang}, {width / 2 + overhang, depth / 2 + overhang, overhang});
    roof.AddBox({0, 0, height + top}, {width / 2 - 0.5f, depth / 2 - 1.5f, 0.5f});
    roof.AddTo(builder, name + "_roof", roofMaterial, SceneFileBuilder::Identity(), name);
}

void AddFlights(SceneFileBuilder& builder, const std::vector<Flight>& flights)
{
    using F = SceneFileBuilder;
    const F::Matrix lens = F::Perspective(0.85f, 16.0f / 9.0f, 0.5f, 3000.0f);
    for (size_t i = 0; i < flights.size(); ++i)
    {
        const Flight& flight = flights[i];
        ScenePack::Camera& camera = builder.AddCamera("Camera_0" + std::to_string(i + 1) + "_01", "",
                                                      F::LookingAt(flight.from, flight.target), lens);
        F::AddFrame(*camera.mutable_object(), 20000, F::LookingAt(flight.to, flight.target));
        camera.mutable_object()->set_animtimestart(0);
        camera.mutable_object()->set_animtimeend(20000);
    }
}

bool WriteTreeCards(const std::string& path, float step, const std::vector<float>& rows, bool atlasB)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Town/atlas_A", {{"Diffuse", {"Town_atlas_A.png"}}});
    if (atlasB)
        builder.AddMaterial("Town/atlas_B", {{"Diffuse", {"Town_atlas_B.png"}}});
    QuadMesh card;
    card.AddQuad({0, 0, 4}, {2.5f, 0, 0}, {0, 0, 4});
    int number = 0;
    for (float x = -300; x <= 300; x += step)
    {
        for (float y : rows)
        {
            ++number;
            char name[40];
            std::snprintf(name, sizeof(name), "Tree_Imposter_%02d_Atlas", number);
            card.AddTo(builder, name, atlasB && number % 3 == 0 ? "Town/atlas_B" : "Town/atlas_A",
                       SceneFileBuilder::Translation(x + static_cast<float>(number % 5) * 3.0f, y, 0));
        }
    }
    return builder.Write(path);
}
}
