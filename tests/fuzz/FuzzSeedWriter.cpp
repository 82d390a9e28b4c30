// Writes the seeds of every fuzz target and the reproducers of the faults
// found in them: <folder>/<Target>/seeds/<name> and
// <folder>/<Target>/reproducers/<name>. The build runs it; the test suite
// replays the files and scripts/fuzz.sh starts its corpora from them.
#include "FuzzSeedScenes.h"

#include <CrashDumpMessages.h>

#include <Kelvane2/Engine/Scene/BlobWriter.h>
#include <Lumerant/Products/Orbelline/GeometryCacheBytes.h>
#include <Kelvane2/Engine/Scene/TextureFileWriter.h>

#include <OgreRenderOperation.h>
#include <OgreVertexIndexData.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace
{
using FuzzSeedScenes::NamedFiles;

template <typename Bytes>
std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string Repeated(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

template <typename Message>
std::string Packet(const Message& message)
{
    std::string packet(2 + sizeof(message), '\0');
    packet[0] = static_cast<char>(sizeof(message) & 0xFF);
    packet[1] = static_cast<char>(sizeof(message) >> 8);
    std::memcpy(&packet[2], &message, sizeof(message));
    return packet;
}

NamedFiles BlobSeeds()
{
    BlobWriter text;
    text.PaddedString("Tower_01");
    BlobWriter map;
    map.U32(2).PaddedString("name").PaddedString("Bridge").PaddedString("kind").PaddedString("stone");
    const auto vertexData = [](BlobWriter& writer) -> BlobWriter& {
        return writer.U32(2)
            .Element(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0)
            .Element(0, 1, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0)
            .U32(3)
            .U32(2)
            .U32(12)
            .Bytes(std::vector<uint8_t>(36, 1))
            .U32(8)
            .Bytes(std::vector<uint8_t>(24, 2));
    };
    BlobWriter vertices;
    vertexData(vertices);
    BlobWriter subMeshes;
    subMeshes.U32(2).U32(0x0104).U32(2).U32(3).U16(0).U16(1).U16(2);
    vertexData(subMeshes);
    subMeshes.U32(Ogre::RenderOperation::OT_LINE_LIST).U32(4).U32(2).U32(2).U32(1);
    vertexData(subMeshes);
    subMeshes.F32(-1).F32(-2).F32(-3).F32(1).F32(2).F32(3);
    return {{"padded-string", Text(text.Data())},
            {"string-map", Text(map.Data())},
            {"vertex-data", Text(vertices.Data())},
            {"sub-mesh-blocks", Text(subMeshes.Data())}};
}

NamedFiles TextureHeaderSeeds()
{
    return {{"dds-dxt5", Text(TextureFileWriter::Dds(16, 8, 4, "DXT5"))},
            {"dds-dxt1", Text(TextureFileWriter::Dds(8, 8, 2, "DXT1"))},
            {"pvr3", Text(TextureFileWriter::Pvr3(16, 16, 3, 2, 8))},
            {"ktx", Text(TextureFileWriter::Ktx(16, 16, 3, 16))},
            {"astc", std::string("\x13\xAB\xA1\x5C\x04\x04\x01\x08\x00\x00\x08\x00\x00\x01\x00\x00", 16) +
                         std::string(64, 'U')},
            {"png", Text(TextureFileWriter::PngChunks(16, 16, 64))},
            {"jpeg", Text(TextureFileWriter::Jpeg(24, 16))},
            {"tga", Text(TextureFileWriter::Tga(4, 4, 2, 64))},
            {"bmp", Text(TextureFileWriter::Bmp(5, 3, 10, 20, 30))},
            {"tga-coded", Text(TextureFileWriter::Tga(64, 64, 10, 200))}};
}

// Ordinary images whose headers ask the decoder for gigabytes before it reads a pixel.
NamedFiles TextureHeaderReproducers()
{
    return {{"png-wide", Text(TextureFileWriter::PngChunks(0x7FFFFFFF, 1, 16))},
            {"png-thin", Text(TextureFileWriter::PngChunks(16000, 16000, 16))},
            {"jpeg-vast", Text(TextureFileWriter::Jpeg(65535, 65535, 16))},
            {"tga-vast", Text(TextureFileWriter::Tga(46340, 46340, 2, 0))},
            {"bmp-thin", Text(TextureFileWriter::Bmp(20000, 20000, 0, 0, 0, 16))},
            {"tga-coded-thin", Text(TextureFileWriter::Tga(30000, 30000, 10, 16))}};
}

// A saved height field as the ponds and the clock water read it: a header
// (signature, columns, rows, flag, padded to 132 bytes), then records of
// eight floats (two heights, a position and a normal), column by column.
std::string HeightFieldState(uint16_t columns, uint16_t rows, size_t records)
{
    BlobWriter bytes;
    bytes.U32(0xFFEEFFEE).U32(0).U16(columns).U16(rows).Bytes(std::vector<uint8_t>{1});
    bytes.Bytes(std::vector<uint8_t>(119, 0));
    for (size_t i = 0; i < records; ++i)
        bytes.F32(0.5f).F32(-0.5f).F32(float(i)).F32(float(i % rows)).F32(0).F32(0).F32(0).F32(1);
    return Text(bytes.Data());
}

// A grass cache cell of one triangle on a globe of radius 100, with the
// given indices (a cell whose index names a vertex it lacks is refused) and
// first corner's x (one that is no number is refused).
BlobWriter& GrassCell(BlobWriter& writer, std::initializer_list<uint32_t> indices, float firstX)
{
    writer.U32(3).U32(static_cast<uint32_t>(indices.size())).U32(4);
    const float corners[3][3] = {{firstX, 0, 100}, {5, 0, 100}, {0, 5, 100}};
    for (const auto& corner : corners)
        writer.F32(corner[0]).F32(corner[1]).F32(corner[2]).F32(0).F32(1).F32(0.5f).F32(0.5f);
    for (const uint32_t index : indices)
        writer.U32(index);
    return writer;
}

// Grass caches of version 2: a header, then per area its name, blade texture,
// lightmap and cells (0 for a cell without grass).
// A constellation file of one constellation: name, set A as given, an
// empty set B and a boundary of three corners.
std::string ConstellationFile(const std::string& name, std::initializer_list<uint32_t> strip,
                              uint32_t count = 1)
{
    std::string bytes;
    const auto put = [&bytes](uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    put(count);
    put(static_cast<uint32_t>(name.size()));
    bytes += name;
    put(1);
    put(static_cast<uint32_t>(strip.size()));
    for (const uint32_t index : strip)
        put(index);
    put(0);
    put(3);
    for (const float corner : {10.0f, 20.0f, 30.0f, 20.0f, 20.0f, 40.0f})
        bytes.append(reinterpret_cast<const char*>(&corner), 4);
    return bytes;
}

std::string GrassCache(std::initializer_list<uint32_t> indices, float firstX = 0.0f)
{
    BlobWriter writer;
    writer.U32(2).U32(16).U32(2).U32(0);
    writer.PaddedString("Grass_surface_SAM_Grass_sample01_01").PaddedString("GrassBlade.png");
    writer.PaddedString("GrassLightmap_SAM.png").U32(2).U32(0);
    GrassCell(writer, indices, firstX);
    writer.PaddedString("Ab_Tu").PaddedString("").PaddedString("").U32(1).U32(0);
    return Text(writer.Data());
}

// Geometry caches of the tree manager: two trees in a shared group, the
// same with a block per level, one with an empty list, and three that the
// reader must refuse.
NamedFiles GeometryCacheSeeds(bool refused)
{
    CacheSpec ownLevels = TwoTreeCache("Trees_leaves_EEM_1");
    ownLevels.shared = 0;
    for (const char* level : {"_LOD1", "_LOD2"})
    {
        ownLevels.meshes.push_back(ownLevels.meshes[0]);
        ownLevels.meshes.back().name += level;
    }
    if (!refused)
        return {{"two-trees", Text(CacheBytes(TwoTreeCache("Trees_leaves_EEM_1")))},
                {"own-levels", Text(CacheBytes(ownLevels))}};
    CacheSpec pastVertices = TwoTreeCache("Trees_leaves_EEM_1");
    pastVertices.groups[0][1].lists[2] = {4, 5, 8};
    CacheSpec smallBlock = ownLevels;
    smallBlock.meshes[1].indices.resize(3);
    CacheSpec fewLists = TwoTreeCache("Trees_leaves_EEM_1");
    fewLists.groups[0][0].lists.pop_back();
    // Read, and drawn with nothing of the second tree.
    CacheSpec emptyList = TwoTreeCache("Trees_leaves_EEM_1");
    emptyList.groups[0][1].lists[0].clear();
    return {{"empty-list", Text(CacheBytes(emptyList))},
            {"index-past-vertices", Text(CacheBytes(pastVertices))},
            {"block-too-small", Text(CacheBytes(smallBlock))},
            {"too-few-lists", Text(CacheBytes(fewLists))}};
}

// A height map's header and count samples of 18550.
std::string HeightMap(uint64_t width, uint64_t height, float cell, size_t count)
{
    BlobWriter writer;
    writer.U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(width >> 32));
    writer.U32(static_cast<uint32_t>(height)).U32(static_cast<uint32_t>(height >> 32));
    writer.F32(cell).U32(0);
    for (size_t i = 0; i < count; ++i)
        writer.F32(18550.0f);
    return Text(writer.Data());
}

// Water files for the target's grid of 6 x 5 nodes, a record a node: one
// that fits, one a record short, one too wide.
NamedFiles WaterSeeds()
{
    return {{"fits", HeightFieldState(6, 5, 30)}, {"short", HeightFieldState(6, 5, 29)},
            {"wide", HeightFieldState(7, 5, 35)}};
}

// The clock water's states hold records for every vertex but the last column's and row's.
NamedFiles ClockWaterSeeds()
{
    return {{"fits", HeightFieldState(8, 7, 42)}, {"short", HeightFieldState(8, 7, 41)},
            {"wide", HeightFieldState(9, 7, 48)}};
}

NamedFiles ValuesSeeds()
{
    return {{"values",
             "; a comment\n"
             "Fog.Start 3 0.1 <0, 10> (float)\n"
             "Fog.Colour[] 0.5; 0.6; 0.7\n"
             "#Fog.End 40 (int) {Near = 10} {Far = 40}\n"
             "Sky.Brightness 1 (bool)\n"
             "%Fog\n"
             "(Fog.Start)\n"}};
}

NamedFiles PlistSeeds()
{
    return {{"catalogue",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
             "<key>code</key><integer>1</integer><key>name</key><string>Tarnwick</string>"
             "<key>tags</key><array><string>autumn</string></array><key>hidden</key><false/>"
             "<key>release_date</key><date>2023-05-17T00:00:00Z</date></dict></array></plist>\n"}};
}

// 20,000 nested arrays (300 KB): the reader once recursed once per level.
std::string NestedArrays()
{
    std::string nested;
    for (int i = 0; i < 20000; ++i)
        nested += "<array>";
    for (int i = 0; i < 20000; ++i)
        nested += "</array>";
    return "<plist>" + nested + "</plist>";
}

// A camera pattern of 100,000 characters, actions nested 100,000 deep and a
// group of names nested as deep (3.7 MB): each was once built by recursion,
// once per character or level.
std::string DeepInteractions()
{
    const int depth = 100000;
    std::string actions;
    for (int i = 0; i < depth; ++i)
        actions += R"({"type": "ComplexAction", "actions": [)";
    for (int i = 0; i < depth; ++i)
        actions += "]}";
    return R"([{"name": "P", "triggers": [{"type": "CameraNameTrigger", "camera": ")" + std::string(depth, 'a') +
           R"("}]}, {"name": "N", "triggers": [{"type": "Always"}], "action": )" + actions +
           R"(}, {"name": "G", "action": {"type": "ShowRandom", "objects": [)" + std::string(depth, '[') +
           std::string(depth, ']') + "]}}]";
}

NamedFiles CrashMessageSeeds()
{
    using namespace CrashDumpMessages;
    Register registration{};
    registration.header = {kMagic, Type::Register};
    registration.entryCount = 2;
    std::strcpy(registration.entries[0].name, "product");
    std::strcpy(registration.entries[0].value, "Lumerant");
    std::strcpy(registration.entries[1].name, "version");
    std::strcpy(registration.entries[1].value, "1.6.0");
    DumpRequest request{};
    request.header = {kMagic, Type::DumpRequest};
    request.threadId = 1;
    request.exceptionCode = 11;
    const Quit quit = {{kMagic, Type::Quit}};
    return {{"register", Packet(registration)},
            {"register-and-ask-for-a-dump", Packet(registration) + Packet(request)},
            {"quit", Packet(quit)}};
}

// Scene scripts begin with the entry points a scene's script defines.
std::string SceneScript(const std::string& body)
{
    return "function Proxy:Init() end\nfunction Manager:Init() end\n" + body;
}

NamedFiles SceneScriptSeeds()
{
    return {
        {"units", SceneScript(R"lua(
function Unit:Walk()
    while true do
        self:MoveTo(8, 5, 0)
        coroutine.yield()
    end
end
Walker = Manager:AddUnit("Dummy", "Body", "Walker", "Walk")
function Proxy:Render()
    local post = Proxy:GetScene():GetObject("Post")
    post:SetPosition(0.5, 0, 0)
    post:RotateZ(15)
    post:SetScale(1.5)
    Walker:SetSpeed(2)
end
)lua")},
        {"strings", SceneScript(R"lua(
function Proxy:Render()
    local line = "Speed = 4, Turn = 90"
    local values = {}
    for key, value in line:gmatch("(%w+)%s*=%s*(%d+)") do values[key] = tonumber(value) end
    local text = line:gsub("%d+", function(d) return d * 2 end):upper()
    _ToLog(text .. (line:find("Turn", 1, true) or 0) .. (line:match("^(%a+)") or ""))
end
)lua")},
        {"refused-numbers", SceneScript(R"lua(
function Unit:Walk() end
Walker = Manager:AddUnit("Dummy", "Body", "Walker", "Walk")
function Proxy:Render()
    pcall(Walker.SetScale, Walker, 0/0)
    pcall(Walker.SetPosition, Walker, 1/0, 0, 0)
    pcall(Proxy:GetScene():GetObject("Post").SetScale, Proxy:GetScene():GetObject("Post"), -1/0)
end
)lua")},
    };
}

// The faults of scene scripts: a search that backtracks for minutes inside
// one call, memory beyond any limit, numbers that abort the scene graph, and
// a runaway unit that spent the budget of every later one.
NamedFiles SceneScriptReproducers()
{
    return {
        {"backtracking-search",
         SceneScript("function Proxy:Render() local s = ('a'):rep(150) s:find('.-.-.-.-x') end\n")},
        {"forty-large-strings",
         SceneScript("function Proxy:Render()\n  kept = {}\n"
                     "  for i = 1, 40 do kept[i] = string.rep(string.char(64 + i), 100 * 1024 * 1024) end\nend\n")},
        {"non-finite-numbers", SceneScript(R"lua(
function Unit:Walk()
    self:SetScale(0/0)
    self:SetPosition(0/0, 0, 0)
    self:ForceSetPosition(1, 1/0, 0)
end
Walker = Manager:AddUnit("Dummy", "Body", "Walker", "Walk")
function Proxy:Render()
    Proxy:GetScene():GetObject("Post"):SetScale(0/0)
end
)lua")},
        {"runaway-unit", SceneScript(R"lua(
function Unit:Endless() while true do end end
function Unit:Count() while true do counted = (counted or 0) + 1 coroutine.yield() end end
Runaway = Manager:AddUnit("Dummy", "Body", "Runaway", "Endless")
Runaway:AddCoroutine("Count")
function Proxy:Render() end
)lua")},
    };
}

struct Target
{
    const char* name;
    NamedFiles seeds;
    NamedFiles reproducers;
};

// Replaces the folder's files by these.
bool WriteAll(const std::filesystem::path& folder, const NamedFiles& files)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files)
    {
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file)
            return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const Target targets[] = {
        {"SceneFile", FuzzSeedScenes::SceneSeeds(), FuzzSeedScenes::SceneReproducers()},
        {"TangentFile", FuzzSeedScenes::TangentSeeds(), FuzzSeedScenes::TangentReproducers()},
        {"BlobRecords", BlobSeeds(), {}},
        {"TextureHeader", TextureHeaderSeeds(), TextureHeaderReproducers()},
        {"ValuesFile", ValuesSeeds(), {{"long-line", "Fog.Start" + std::string(30000, ' ') + "3\n"}}},
        {"TextTable",
         {{"table", "  alpha beta\r\n\nx\ty z w v\n"}},
         {{"long-run-of-blanks", "left" + std::string(30000, ' ') + "right\n"}}},
        {"AnimationScript",
         {{"blocks", "[A] [B]\nstart:\n  animation 0, 40, 0.5\n  chance_select 3, wait 2, 6  1, goto start:\n"
                     "  animation 40, 80, 0.5, Lamp\n[C]\n  wait 0, 3\n  animation 0, 24\n"},
          {"broken", "[A]\n\tWAIT1,2 goto end: end: xyz"}},
         {{"long-chance", "[A] chance_select" + Repeated(" 1, wait 1, 2", 20000)},
          {"long-header", "[" + std::string(30000, 'A') + " wait 1, 2"}}},
        {"PhysicNodeName",
         {{"body", "Part_physic3_chain2_box_mass1.5_hide"}, {"joint", "Link_physic1_chain4_joint_hinge2"}},
         {{"long-index", "Box_physic" + std::string(40, '9') + "_chain" + std::string(40, '9') + "_box"},
          {"long-mass", "Box_physic1_chain2_box_mass" + std::string(400, '9') + "." + std::string(400, '9')},
          {"long-name", std::string(30000, 'x') + "physic1_chain1_joint"}}},
        {"MipMapBiases",
         {{"groups", "  [Rocks]  \nRock.*\n(unclosed\n[A][B]\nA\\]\\[B\n[]\nBig.*\n"}},
         {{"deep-groups", "[Rocks]\n" + std::string(511, '(') + "Rocks" + std::string(511, ')') + "\n" +
                              std::string(100000, '(') + std::string(100000, ')') + "\n"},
          {"repeat-bombs", "[Rocks]\n(?:a?){18000}\n(?:(?:)?){30000}\na{0,49000}\n(Rock){1000}{1000}\n(?:){49000}Rocks\n"}}},
        {"SceneScript", SceneScriptSeeds(), SceneScriptReproducers()},
        {"InteractionFile",
         {{"objects", R"({"b": {"name": "B", "triggers": [{"type": "RadiusTrigger", "object": "A", "radius": 5},)"
                      R"( {"type": "Always", "probability": 50, "interval": 1}], "condition_type": "AllTriggers",)"
                      R"( "action": {"type": "ComplexAction", "parallel": true, "actions": [)"
                      R"({"type": "ShowRandom", "objects": ["A", ["B", 3]], "count_min": 1, "count_max": 9},)"
                      R"( {"type": "RotateToCamera", "object": "Statue01"}]}, "camera_target": "A", "requires": "a"},)"
                      R"( "a": {"name": "a", "triggers": [{"type": "CameraNameTrigger", "camera": "Camera_0[1-2]"}],)"
                      R"( "action": {"type": "MoveAndAnimate", "path": ["Path01", "Path02"], "object": "A",)"
                      R"( "segments": [{"start": "Path01", "end": "Path02", "speed": 0}, 7]}, "blocked_by": ["a"]}})"}},
         {{"bad-pattern", R"([{"name": "X", "triggers": [{"type": "CameraNameTrigger", "camera": "(["}]}, {"name": 1}])"},
          {"huge-numbers", R"([{"name": "N", "triggers": [{"type": "Always", "interval": 1e300}],)"
                           R"( "action": {"type": "ShowRandom", "count_min": -1e300, "count_max": 1e300}}])"},
          {"deep", DeepInteractions()}}},
        {"Plist", PlistSeeds(), {{"nested-arrays", NestedArrays()}}},
        {"UpdateInfo",
         {{"info", R"({"version":"1.7.0","url":"https://h/Setup.sh","build":540,"crc":"1a2B","args":"/S",)"
                   R"("force":true,"check_interval":12})"}},
         {{"huge-build", R"({"version":"1.7.0","build":1e300})"}}},
        {"CrashDumpMessages", CrashMessageSeeds(), {}},
        {"WaterFile", WaterSeeds(), {}},
        {"ClockWaterState", ClockWaterSeeds(), {}},
        {"PondTable",
         {{"ponds", "2\npond01.SSS pond01_values.txt env.png spec.png\npond02.SSS\t\tpond02_values.txt\n"}},
         {{"no-rows", ""}, {"huge-number", "-2147483648 a\nb\n"}}},
        {"CameraState",
         {{"frame", "0 0 1 0.5  0 1 0 0  0 0 0 0  0 0 0 1:0.1 0.2 0.3 0"},
          {"quaternion", "0 0 0 0\n0 0 0 0\n0.70710678 0 0 0.70710678\n0 0 0 1"}},
         {{"not-numbers", "0 0 nan inf 1e39 -0 0x1p3 , : : :"}, {"long-number", std::string(30000, '7')}}},
        {"GrassCache",
         {{"two-areas", GrassCache({0, 1, 2})}},
         {{"index-past-vertices", GrassCache({0, 1, 3})}, {"no-indices", GrassCache({})},
          {"position-not-a-number", GrassCache({0, 1, 2}, std::nanf(""))}}},
        {"GeometryCache", GeometryCacheSeeds(false), GeometryCacheSeeds(true)},
        {"ConstellationFile",
         {{"one", ConstellationFile("Serpens Caput", {0, 1, 299})}},
         {{"index-past-catalogue", ConstellationFile("Orion", {0, 300})},
          {"count-past-end", ConstellationFile("Orion", {1, 2}, 0xFFFFFFFFu)}}},
        {"HeightMap",
         {{"two-by-two", HeightMap(2, 2, 1.0f, 4)}, {"fine", HeightMap(4, 2, 0.5f, 8)}},
         {{"samples-cut-short", HeightMap(360, 180, 1.0f, 10)}, {"huge-width", HeightMap(1ull << 62, 4, 1.0f, 4)},
          {"zero-cell", HeightMap(2, 2, 0.0f, 4)}, {"tiny-cell", HeightMap(2, 2, 1e-30f, 4)}}},
        {"WeatherFeed",
         {{"feed", "2024-05-17 08.30.00\n42\t14.6\t40\t0\t0\t0\n2988507\t-7.6\t80\t1\t1\t1\tx\n"}},
         {{"bad-values", "2024-05-17 08.30.00\n-5\tnan\t1e30\n2147483648\t1e400\t-inf\t1\t1\t1\n\t\t\t\t\t\n"},
          {"long-line", "2024-05-17 08.30.00\n" + std::string(30000, '7') + "\t" + std::string(30000, '9')}}},
        {"PlaneZones",
         {{"zones", "Z:\tLondon\n-1.5\t51\t1.5\n1\t+2\nZ:\tParis\n1.5\t48.2\t1.5\n0\t-1\t9\n"}},
         {{"bad-numbers", "Z:\nZ:\tA\nnan\tinf\t1e39\nZ:\tB\n1\t2\nx\t\t3\nZ:\tC\n1\t2\t3\n99999999999999999999\n"},
          {"header-last", "Z:\tA\n1\t2\t3\nZ:\tB"}}},
    };
    const std::filesystem::path folder(argv[1]);
    for (const Target& target : targets)
    {
        if (!WriteAll(folder / target.name / "seeds", target.seeds) ||
            !WriteAll(folder / target.name / "reproducers", target.reproducers))
        {
            std::fprintf(stderr, "cannot write the files of %s below %s\n", target.name, argv[1]);
            return 1;
        }
    }
    return 0;
}
