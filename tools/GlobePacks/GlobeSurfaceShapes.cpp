#include "GlobeSurfaceShapes.h"

#include "OrbellinePackWriter.h"

#include <KitVectors.h>
#include <MeshBytesWriter.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <cmath>

namespace GlobeSurfaceShapes
{
namespace
{
using Vec = std::array<float, 3>;
using namespace KitVectors;
// Position, normal and two texture sets.
constexpr uint32_t kRibbonFormat = 0x002 | 0x010 | 0x200;

Vec GlobeSurfaceShapesOnGlobe(const LatLon& at, float height)
{
    return OrbellinePack::Surface(at.latitude, at.longitude, height);
}
}

SceneFileBuilder::Matrix Frame(const Vec& x, const Vec& y, const Vec& z, const Vec& origin)
{
    SceneFileBuilder::Matrix matrix = SceneFileBuilder::Identity();
    for (int k = 0; k < 3; ++k)
    {
        matrix[k] = x[k];
        matrix[4 + k] = y[k];
        matrix[8 + k] = z[k];
        matrix[12 + k] = origin[k];
    }
    return matrix;
}

SceneFileBuilder::Matrix SurfaceFrame(const LatLon& at, float height)
{
    const Vec position = GlobeSurfaceShapesOnGlobe(at, height);
    const Vec up = Normalised(position);
    const Vec east = Normalised(Cross({0, 0, 1}, up));
    return Frame(east, Cross(up, east), up, position);
}

void AddRibbon(SceneFileBuilder& builder, const std::string& name, const std::string& material,
               const std::vector<LatLon>& course, float width, float height)
{
    ShapeMesh shape;
    std::vector<float> along;
    float travelled = 0.0f;
    for (size_t i = 0; i < course.size(); ++i)
    {
        const Vec centre = GlobeSurfaceShapesOnGlobe(course[i], height);
        const Vec up = Normalised(centre);
        const Vec forward =
            Normalised(Sub(GlobeSurfaceShapesOnGlobe(course[std::min(i + 1, course.size() - 1)], height),
                           GlobeSurfaceShapesOnGlobe(course[i == 0 ? 0 : i - 1], height)));
        const Vec side = Normalised(Cross(forward, up));
        if (i > 0)
        {
            const Vec step = Sub(centre, GlobeSurfaceShapesOnGlobe(course[i - 1], height));
            travelled += std::sqrt(Dot(step, step));
        }
        shape.AddVertex(Add(centre, side, -0.5f * width), up, 0.0f, 0.0f);
        shape.AddVertex(Add(centre, side, 0.5f * width), up, 1.0f, 0.0f);
        along.push_back(travelled / width);
        if (i > 0)
        {
            const uint32_t k = static_cast<uint32_t>(2 * i);
            shape.AddQuad(k - 2, k - 1, k + 1, k, up);
        }
    }
    std::vector<WriterVertex> vertices = shape.Vertices();
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const float u = static_cast<float>(i % 2);
        vertices[i].textureSets = {{u, 0.5f}, {u, along[i / 2]}};
    }
    ScenePack::GeomObject& object = builder.AddNode(name, "");
    MeshBytesWriter::AddMeshFrame(object, 0, material, kRibbonFormat, vertices, shape.Indices());
}
}
