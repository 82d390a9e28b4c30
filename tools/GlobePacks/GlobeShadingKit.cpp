#include "GlobeShadingKit.h"

#include "EarthMaps.h"
#include "Landmasses.h"
#include "MapPng.h"
#include "OrbellinePackWriter.h"
#include "RegionImage.h"

#include <ImageFiles.h>
#include <KitVectors.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace
{
using Vec = std::array<float, 3>;
using KitVectors::kPi;

// ---- Materials -------------------------------------------------------------

// One pass of a material: its programs (by their defines) and texture units.
struct PassSpec
{
    std::string program = "Lit";
    std::string vertexDefines;
    std::string fragmentDefines;
    std::vector<std::string> units = {"Diffuse"};
    bool blend = false;
    // Lines inside the first texture unit (a scene material's texture).
    std::string firstUnit;
};

// A template's technique carries the template's name, a scene material's its kind.
struct MaterialSpec
{
    std::string name;
    std::string technique;
    std::vector<PassSpec> passes;
};

std::string ProgramName(const std::string& program, const char* stage, const std::string& defines)
{
    std::string name = "Orbelline/" + program + stage;
    for (char c : defines)
        name += c == ',' ? '_' : c;
    return name;
}

bool HasDefine(const std::string& defines, const std::string& define)
{
    return ("," + defines + ",").find("," + define + ",") != std::string::npos;
}

// The samplers of a fragment program, in unit order; an "Alpha" unit is one
// only for a program that reads it (ALPHAMAP).
std::vector<std::pair<std::string, int>> Samplers(const PassSpec& pass)
{
    std::vector<std::pair<std::string, int>> samplers;
    std::map<std::string, std::string> byUnit = {{"Diffuse", "diffuseMap"}, {"Light", "lightMap"},
                                                 {"Night", "lightMap"},     {"BumpMask", "maskMap"},
                                                 {"Bump", "normalMap"},
                                                 {"Bump1", "bumpMap1"},     {"Bump2", "bumpMap2"},
                                                 {"Bump3", "bumpMap3"},     {"Clouds", "cloudMap"}};
    if (HasDefine(pass.fragmentDefines, "ALPHAMAP"))
        byUnit["Alpha"] = "alphaMap";
    for (size_t unit = 0; unit < pass.units.size(); ++unit)
    {
        const auto found = byUnit.find(pass.units[unit]);
        if (found != byUnit.end())
            samplers.emplace_back(found->second, static_cast<int>(unit));
    }
    return samplers;
}

class MaterialScript
{
public:
    void Add(const MaterialSpec& material)
    {
        for (const PassSpec& pass : material.passes)
        {
            DeclareVertex(pass);
            DeclareFragment(pass);
        }
        m_Materials << "material \"" << material.name << "\"\n{\n    technique " << material.technique << "\n    {\n";
        for (const PassSpec& pass : material.passes)
        {
            // Lighting stays on so that the sun reaches the programs as light 0.
            m_Materials << "        pass\n        {\n";
            m_Materials << "            cull_hardware " << (pass.program == "Atmosphere" ? "none" : "anticlockwise")
                        << "\n";
            if (pass.blend)
                m_Materials << "            scene_blend alpha_blend\n            depth_write off\n";
            m_Materials << "            vertex_program_ref " << ProgramName(pass.program, "Vertex", pass.vertexDefines)
                        << "\n            {\n            }\n";
            m_Materials << "            fragment_program_ref "
                        << ProgramName(pass.program, "Fragment", pass.fragmentDefines) << "\n            {\n            }\n";
            for (const std::string& unit : pass.units)
                m_Materials << "            texture_unit " << unit << "\n            {\n"
                            << (&unit == &pass.units.front() ? pass.firstUnit : "") << "            }\n";
            m_Materials << "        }\n";
        }
        m_Materials << "    }\n}\n\n";
    }

    std::string Text() const
    {
        return "// The globe's lighting: written by the kit writer, do not edit.\n\n" + m_Programs.str() +
               m_Materials.str();
    }

private:
    void DeclareVertex(const PassSpec& pass)
    {
        const std::string name = ProgramName(pass.program, "Vertex", pass.vertexDefines);
        if (!m_Declared.insert(name).second)
            return;
        m_Programs << "vertex_program " << name << " glsl\n{\n    source Orbelline" << pass.program << ".vert\n";
        if (!pass.vertexDefines.empty())
            m_Programs << "    preprocessor_defines " << pass.vertexDefines << "\n";
        // The lit objects are placed in the world before the relief is flattened.
        m_Programs << "    default_params\n    {\n"
                   << (pass.program == "Lit" ? "        param_named_auto viewProj viewproj_matrix\n"
                                             : "        param_named_auto worldViewProj worldviewproj_matrix\n")
                   << "        param_named_auto cameraPosition camera_position\n"
                   << "        param_named_auto sunPosition light_position 0\n"
                   << "        param_named_auto world world_matrix\n";
        if (pass.program != "Atmosphere")
            m_Programs << "        param_named heightParameters float4 0 1 0 0\n";
        if (HasDefine(pass.vertexDefines, "VIEWFADE"))
            m_Programs << "        param_named alpha_params float4 0 1 0 1\n";
        m_Programs << "    }\n}\n\n";
    }

    void DeclareFragment(const PassSpec& pass)
    {
        const std::string name = ProgramName(pass.program, "Fragment", pass.fragmentDefines);
        if (!m_Declared.insert(name).second)
            return;
        m_Programs << "fragment_program " << name << " glsl\n{\n    source Orbelline" << pass.program << ".frag\n";
        if (!pass.fragmentDefines.empty())
            m_Programs << "    preprocessor_defines " << pass.fragmentDefines << "\n";
        m_Programs << "    default_params\n    {\n";
        for (const auto& [sampler, unit] : Samplers(pass))
            m_Programs << "        param_named " << sampler << " int " << unit << "\n";
        if (pass.program == "Lit")
            m_Programs << "        param_named alpha float 1\n";
        if (HasDefine(pass.fragmentDefines, "VIEWFADE"))
            m_Programs << "        param_named baseAlpha float 1\n";
        if (pass.program == "Clouds")
            m_Programs << "        param_named tintColor float4 1 1 1 1\n        param_named alphaFactor float 1\n";
        m_Programs << "    }\n}\n\n";
    }

    std::set<std::string> m_Declared;
    std::ostringstream m_Programs;
    std::ostringstream m_Materials;
};

std::string Join(const std::string& a, const std::string& b)
{
    return a.empty() ? b : b.empty() ? a : a + "," + b;
}

// A lit pass of the mode's vertex defines (neither "DAYNIGHT" nor
// "SCATTERING": the simple lighting's day colours) with extra fragment
// defines and units.
PassSpec LitPass(const std::string& mode, bool alpha, const std::string& extra = "",
                 const std::vector<std::string>& units = {"Diffuse"})
{
    PassSpec pass;
    pass.vertexDefines = mode;
    std::string fragment = HasDefine(mode, "SCATTERING") ? "LIT,SCATTERING" : HasDefine(mode, "DAYNIGHT") ? "LIT" : "";
    fragment = Join(fragment, extra);
    if (alpha)
        fragment = Join(fragment, "ALPHA");
    // A blended pass with an alpha map beside its texture masks by it (the
    // water's "Alpha" unit is its own business).
    if (alpha && !HasDefine(extra, "WATER") && std::find(units.begin(), units.end(), "Alpha") != units.end())
        fragment = Join(fragment, "ALPHAMAP");
    pass.fragmentDefines = fragment;
    pass.units = units;
    pass.blend = alpha;
    return pass;
}

enum class GlobeShadingKitRoute
{
    Light,
    Listed,
    None
};

struct KindRow
{
    const char* kind;
    const char* scattering;
    const char* dayNight;
    GlobeShadingKitRoute route;
    bool alpha;
    const char* height;
    // Defines of both programs: the planes' view and zoom fades.
    const char* fade = "";
};

const KindRow kKinds[] = {
    {"SimpleDiffuse", "DiffuseScattering", "DiffuseDayNight", GlobeShadingKitRoute::Light, false,
     "DiffuseHeightReduction"},
    {"DiffuseAlpha", "DiffuseAlphaScattering", "DiffuseAlphaDayNight", GlobeShadingKitRoute::Light, true,
     "DiffuseAlphaHeightReduction"},
    {"DiffuseAlpha-Lightmap", "DiffuseAlphaLightmapScattering", "DiffuseAlphaLightmapDayNight",
     GlobeShadingKitRoute::None, true, nullptr},
    {"Diffuse-Alpha", "Diffuse-AlphaScattering", "Diffuse-AlphaDayNight", GlobeShadingKitRoute::None, true,
     "Diffuse-AlphaHeightReduction"},
    {"Diffuse-Bump", "Diffuse-BumpScattering", "Diffuse-BumpDayNight", GlobeShadingKitRoute::Listed, false,
     "Diffuse-BumpHeightReduction"},
    {"Diffuse-Lightmap", "Diffuse-LightmapScattering", "Diffuse-LightmapDayNight", GlobeShadingKitRoute::Light, false,
     "Diffuse-LightmapHeightReduction"},
    {"Diffuse-Lightmap-Bump", "Diffuse-Lightmap-BumpScattering", "Diffuse-Lightmap-BumpDayNight",
     GlobeShadingKitRoute::Listed, false, "Diffuse-Lightmap-BumpHeightReduction"},
    {"OrbellineGrid", "OrbellineGridScattering", "OrbellineGridDayNight", GlobeShadingKitRoute::None, true, nullptr},
    {"OrbellineGridLines", "OrbellineGridScatteringLines", "OrbellineGridDayNightLines", GlobeShadingKitRoute::None,
     true, nullptr},
    {"TimeZones", "TimeZonesScattering", "TimeZonesDayNight", GlobeShadingKitRoute::None, true, nullptr},
    {"Planes", "PlanesScattering", "PlanesSimple", GlobeShadingKitRoute::Light, false, nullptr, "VIEWFADE"},
    {"PlaneTraces", "PlaneTracesScattering", "PlaneTracesSimple", GlobeShadingKitRoute::None, true, nullptr,
     "VIEWFADE,VERTEXALPHA"},
    {"Currents", "CurrentsScattering", "CurrentsLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"Caption", "CaptionsScattering", "CaptionsLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"StaticText3D", "StaticText3DScattering", "StaticText3DLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"TreeCrown", "TreeCrownScattering", "TreeCrownLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"TreeTrunk", "TreeTrunkScattering", "TreeTrunkLighting", GlobeShadingKitRoute::None, false, nullptr},
    {"Grass", "GrassScattering", "GrassLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"Routes", "RoutesScattering", "RoutesLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"ObjectBorder", "ObjectBorderScattering", "ObjectBorderLighting", GlobeShadingKitRoute::None, true, nullptr},
    {"ObjectFill", "ObjectFillScattering", "ObjectFillLighting", GlobeShadingKitRoute::None, true, nullptr},
};

bool IsBumpKind(const std::string& kind)
{
    return kind == "Diffuse-Bump" || kind == "Diffuse-Lightmap-Bump";
}

// The units of a kind's templates besides a bump mask: an alpha texture
// beside the map stays with the variants, as the routes' masks do, and so
// does the relief's normal map of the bump kinds.
std::vector<std::string> KeptUnits(const std::string& kind)
{
    if (kind == "Diffuse-Alpha")
        return {"Diffuse", "Alpha"};
    if (IsBumpKind(kind))
        return {"Diffuse", "Bump"};
    return {"Diffuse"};
}

// The fragment defines a kind's templates add: the bump kinds shade their relief.
std::string KindDefines(const std::string& kind)
{
    return IsBumpKind(kind) ? "BUMP" : "";
}

PassSpec WithFade(PassSpec pass, const KindRow& row)
{
    pass.vertexDefines = Join(pass.vertexDefines, row.fade);
    pass.fragmentDefines = Join(pass.fragmentDefines, row.fade);
    return pass;
}

// The day variant's template of a kind in a mode.
MaterialSpec DayTemplate(const KindRow& row, const std::string& mode)
{
    const std::string kind = row.kind;
    const bool bump = IsBumpKind(kind);
    // The ocean wears the lightmap kind's variants: they take the fog ring.
    const std::string ring = kind == "Diffuse-Lightmap" && mode == "SCATTERING" ? "RING" : "";
    std::vector<std::string> units = KeptUnits(kind);
    if (bump)
        units.push_back("BumpMask");
    PassSpec pass = WithFade(
        LitPass(Join(mode, ring), row.alpha, Join(Join(ring, KindDefines(kind)), bump ? "MASK" : ""), units), row);
    const char* name = mode == "SCATTERING" ? row.scattering : row.dayNight;
    MaterialSpec spec{name, name, {pass}};
    if (kind == "StaticText3D")
    {
        // A plate under the text, then the text.
        PassSpec text = pass;
        spec.passes = {pass, text};
    }
    return spec;
}

// A night-light template: the day pass with a light or night texture.
MaterialSpec NightTemplate(const KindRow& row, const std::string& mode, const std::string& name, const char* unit)
{
    const bool bump = IsBumpKind(row.kind);
    std::vector<std::string> units = KeptUnits(row.kind);
    units.insert(units.begin() + 1, unit);
    if (bump)
        units.push_back("BumpMask");
    const std::string defines = Join(Join("LIGHT", KindDefines(row.kind)), bump ? "MASK" : "");
    return {name, name, {WithFade(LitPass(mode, row.alpha, defines, units), row)}};
}

std::string LightingMaterials()
{
    MaterialScript script;
    for (const KindRow& row : kKinds)
    {
        const std::string kind = row.kind;
        script.Add(DayTemplate(row, "SCATTERING"));
        script.Add(DayTemplate(row, "DAYNIGHT"));
        if (row.route == GlobeShadingKitRoute::Light)
        {
            script.Add(NightTemplate(row, "SCATTERING", kind + "LightScattering", "Light"));
            script.Add(NightTemplate(row, "DAYNIGHT", kind + "LightDayNight", "Light"));
        }
        if (row.route != GlobeShadingKitRoute::None)
        {
            script.Add(NightTemplate(row, "SCATTERING", kind + "ScatteringNightLight", "Night"));
            script.Add(NightTemplate(row, "DAYNIGHT", kind + "DayNightSimpleNightLight", "Night"));
        }
        if (row.height)
            script.Add({row.height, row.height, {LitPass("", row.alpha, KindDefines(row.kind), KeptUnits(row.kind))}});
    }

    // The ocean's bump water of each mode (its simple material is a clone of
    // the engine's "Diffuse-Lightmap").
    const std::vector<std::string> water = {"Diffuse", "Bump1", "Bump2", "Bump3", "Alpha"};
    script.Add({"OceanWater", "Diffuse-Lightmap", {LitPass("WATER", false, "WATER", water)}});
    script.Add({"OceanWaterBumpDayNight", "Diffuse-Lightmap", {LitPass("DAYNIGHT,WATER", false, "WATER", water)}});
    script.Add(
        {"OceanWaterBumpScattering", "Diffuse-Lightmap", {LitPass("SCATTERING,RING,WATER", false, "RING,WATER", water)}});

    PassSpec clouds;
    clouds.program = "Clouds";
    clouds.units = {"Clouds"};
    clouds.blend = true;
    script.Add({"CloudsLighting", "Clouds", {clouds}});
    // The cloud sphere's own material: the cloud map, blended.
    clouds.firstUnit = "                texture Clouds.png\n";
    script.Add({"GlobeClouds", "Clouds", {clouds}});

    PassSpec shell;
    shell.program = "Atmosphere";
    shell.units = {};
    shell.blend = true;
    script.Add({"ScatteringAtmosphere", "AtmosphereScattering", {shell}});

    // The shading test pack's scene materials, each named by its kind.
    const struct
    {
        const char* name;
        const char* kind;
        bool alpha;
        int passes;
        const char* extra;
    } scene[] = {{"GlobeShading/Continents", "Diffuse-Lightmap", false, 1, ""},
                 {"GlobeShading/PoleStar", "SimpleDiffuse", false, 1, ""},
                 {"GlobeShading/Seam", "SimpleDiffuse", false, 1, ""},
                 {"Africa 01", "SimpleDiffuse", false, 1, ""},
                 {"GlobeShading/TextOnePass", "StaticText3D", true, 1, ""},
                 {"GlobeShading/TextTwoPasses", "StaticText3D", true, 2, ""},
                 {"GlobeShading/Current", "Currents", true, 1,
                  "                alpha_op_ex modulate src_texture src_manual 0.625\n"},
                 {"GlobeShading/Caption", "Caption", true, 1, ""},
                 {"GlobeShading/Ocean", "Diffuse-Lightmap", false, 1, ""},
                 {"GlobeShading/Unknown", "Unknown", false, 1, ""}};
    for (const auto& material : scene)
    {
        PassSpec pass = LitPass("", material.alpha);
        pass.firstUnit = std::string("                texture Continents_GL.png\n") + material.extra;
        script.Add({material.name, material.kind, std::vector<PassSpec>(material.passes, pass)});
    }
    return script.Text();
}

// ---- Textures --------------------------------------------------------------

bool WriteMap(const std::string& path, int width, int height, const RegionImage::Painter& colour,
              bool compressed = false)
{
    const RgbaImage image = RegionImage::WholeEarth(width, height, colour);
    return compressed ? MapPng::Write(path, image, true) : WritePng(path, image);
}

bool GlobeShadingKitWriteTextures(const std::string& folder)
{
    const EarthMaps* maps = EarthMaps::Shared();
    if (!maps)
        return false;
    // The continents' map: the Earth's day colours.
    bool written = WriteMap(
        folder + "/Continents_GL.png", 2048, 1024,
        [maps](float longitude, float latitude) {
            const std::array<float, 3> day = maps->Day(longitude, latitude);
            return std::array<float, 4>{day[0], day[1], day[2], 1.0f};
        },
        true);
    // Its light map: the city lights alone.
    written &= WriteMap(
        folder + "/Continents_Light.png", 2048, 1024,
        [maps](float longitude, float latitude) {
            const std::array<float, 3> lights = maps->Lights(longitude, latitude);
            return std::array<float, 4>{lights[0], lights[1], lights[2], 1.0f};
        },
        true);
    // The sea's ripples, three sizes, as normal maps around (0.5, 0.5, 1):
    // gentle, so that the three layers together shade the water a little
    // rather than lay a lattice of dark lines over the seas.
    constexpr float kRipple = 0.05f;
    for (int layer = 1; layer <= 3; ++layer)
    {
        const float waves = 4.0f * static_cast<float>(layer + 1);
        written &= WriteMap(folder + "/Sea_bump0" + std::to_string(layer) + ".png", 64, 64,
                            [waves, kRipple](float longitude, float latitude) {
                                const float a = std::sin(longitude * waves * kPi / 180.0f);
                                const float b = std::cos(latitude * waves * kPi / 90.0f);
                                return std::array<float, 4>{0.5f + kRipple * a, 0.5f + kRipple * b, 1.0f, 1.0f};
                            });
    }
    written &= WriteMap(folder + "/Ocean_Poles_alpha.png", 64, 32, [](float, float latitude) {
        const float alpha = std::fabs(latitude) > 70.0f ? 0.0f : 1.0f;
        return std::array<float, 4>{1.0f, 1.0f, 1.0f, alpha};
    });
    written &= WriteMap(folder + "/Clouds.png", 64, 32,
                        [](float, float) { return std::array<float, 4>{1.0f, 1.0f, 1.0f, 0.5f}; });
    return written;
}

// ---- Packs -----------------------------------------------------------------

Vec Surface(float latitude, float longitude, float radius)
{
    const float lat = latitude * kPi / 180.0f;
    const float lon = longitude * kPi / 180.0f;
    return {std::sin(lon) * std::cos(lat) * radius, -std::cos(lon) * std::cos(lat) * radius, std::sin(lat) * radius};
}

// The tiles of a latitude-longitude grid at the radius where the test holds,
// with the map's texture coordinates.
ShapeMesh SpherePiece(float radius, int rings, int segments, const std::function<bool(float, float)>& keep)
{
    ShapeMesh mesh;
    const int steps[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            const float middleLatitude = 90.0f - 180.0f * (static_cast<float>(ring) + 0.5f) / static_cast<float>(rings);
            const float middleLongitude =
                360.0f * (static_cast<float>(segment) + 0.5f) / static_cast<float>(segments) - 180.0f;
            if (!keep(middleLatitude, middleLongitude))
                continue;
            uint32_t corners[4];
            for (int corner = 0; corner < 4; ++corner)
            {
                const float u = static_cast<float>(segment + steps[corner][1]) / static_cast<float>(segments);
                const float v = static_cast<float>(ring + steps[corner][0]) / static_cast<float>(rings);
                const Vec position = Surface(90.0f - 180.0f * v, 360.0f * u - 180.0f, radius);
                corners[corner] = mesh.AddVertex(position, KitVectors::Normalised(position), u, v);
            }
            mesh.AddQuad(corners[0], corners[1], corners[2], corners[3],
                         Surface(middleLatitude, middleLongitude, radius));
        }
    return mesh;
}

ShapeMesh Sphere(float radius)
{
    return SpherePiece(radius, 24, 48, [](float, float) { return true; });
}

// A small plate on the globe at a place.
ShapeMesh GlobeShadingKitPlate(float latitude, float longitude, float radius, float size)
{
    return SpherePiece(radius, 180, 360, [=](float lat, float lon) {
        return std::fabs(lat - latitude) < size && std::fabs(lon - longitude) < size;
    });
}

bool WriteCloudsPack(const std::string& path)
{
    SceneFileBuilder builder;
    builder.AddMaterial("GlobeClouds", {{"Diffuse", {"Clouds.png"}}});
    Sphere(OrbellinePack::kRadius * 1.01f).AddTo(builder, "Clouds01", "GlobeClouds");
    return builder.Write(path);
}

bool GlobeShadingKitWriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}
}

namespace GlobeShadingKit
{
bool Write(const std::string& folder)
{
    return GlobeShadingKitWriteText(folder + "/Materials/OrbellineLighting.material", LightingMaterials()) &&
           GlobeShadingKitWriteTextures(folder + "/Textures") && WriteCloudsPack(folder + "/clouds.SSS");
}

bool WriteTestPack(const std::string& path)
{
    const float radius = OrbellinePack::kRadius;
    SceneFileBuilder builder;
    const std::pair<const char*, const char*> materials[] = {
        {"GlobeShading/Continents", "Continents_GL.png"}, {"GlobeShading/PoleStar", "Continents_GL.png"},
        {"GlobeShading/Seam", "Continents_GL.png"},       {"Africa 01", "Continents_GL.png"},
        {"GlobeShading/TextOnePass", "Continents_GL.png"}, {"GlobeShading/TextTwoPasses", "Continents_GL.png"},
        {"GlobeShading/Current", "Continents_GL.png"},    {"GlobeShading/Caption", "Continents_GL.png"},
        {"GlobeShading/Ocean", "Continents_GL.png"},      {"GlobeShading/Unknown", "Continents_GL.png"}};
    for (const auto& [name, texture] : materials)
        builder.AddMaterial(name, {{"Diffuse", {texture}}});

    // The continents stand a little above the ocean, which covers the sphere.
    SpherePiece(radius + 20.0f, 48, 96, [](float latitude, float longitude) {
        return Landmasses::LandAt(longitude, latitude) > 0.0f;
    }).AddTo(builder, "Continent_A", "GlobeShading/Continents");
    Sphere(radius).AddTo(builder, "Ocean01", "GlobeShading/Ocean");
    GlobeShadingKitPlate(89.0f, 0.0f, radius + 40.0f, 1.5f).AddTo(builder, "Arctic_star01", "GlobeShading/PoleStar");
    GlobeShadingKitPlate(-89.0f, 0.0f, radius + 40.0f, 1.5f)
        .AddTo(builder, "Antarctic_star01", "GlobeShading/PoleStar");
    GlobeShadingKitPlate(0.0f, 179.0f, radius + 30.0f, 1.0f).AddTo(builder, "Seam01", "GlobeShading/Seam");
    GlobeShadingKitPlate(6.0f, 8.0f, radius + 30.0f, 1.0f).AddTo(builder, "Africa_lights01", "Africa 01");
    GlobeShadingKitPlate(30.0f, -40.0f, radius + 60.0f, 1.0f)
        .AddTo(builder, "StaticText01", "GlobeShading/TextOnePass");
    GlobeShadingKitPlate(-30.0f, -40.0f, radius + 60.0f, 1.0f)
        .AddTo(builder, "StaticText02", "GlobeShading/TextTwoPasses");
    GlobeShadingKitPlate(10.0f, -30.0f, radius + 50.0f, 1.0f).AddTo(builder, "Current01", "GlobeShading/Current");
    GlobeShadingKitPlate(40.0f, 100.0f, radius + 60.0f, 1.0f).AddTo(builder, "Caption01", "GlobeShading/Caption");
    GlobeShadingKitPlate(-60.0f, 60.0f, radius + 30.0f, 1.0f).AddTo(builder, "Mystery01", "GlobeShading/Unknown");
    Sphere(radius * 1.2f).AddTo(builder, "Atmosphere01", "ScatteringAtmosphere");
    return builder.Write(path);
}
}
