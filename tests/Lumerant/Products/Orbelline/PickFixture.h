#pragma once

#include "TextFixture.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/GeomObject.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <BlobCursor.h>
#include <LogCapture.h>
#include <SceneFileBuilder.h>
#include <TuningControl.h>

#include <CSceneLoader.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The kit's pick helpers ("PickHelpersTest.SSS": "Lake12", "Island3"), its
// objects database and highlight materials on the GL renderer, a tuning
// tree with the globe's radius, and a picker.
class PickFixture : public TextFixture
{
public:
    static constexpr float kGlobeRadius = 18600.0f;

    // A pick geometry body: box, position, vertices, indices.
    static std::vector<uint8_t> Body(const Ogre::Vector3& position, const std::vector<Ogre::Vector3>& vertices,
                                     const std::vector<uint32_t>& indices)
    {
        Ogre::AxisAlignedBox box;
        for (const Ogre::Vector3& vertex : vertices)
            box.merge(vertex);
        std::vector<uint8_t> bytes;
        const Ogre::Vector3 minimum = box.isNull() ? Ogre::Vector3::ZERO : box.getMinimum();
        const Ogre::Vector3 maximum = box.isNull() ? Ogre::Vector3::ZERO : box.getMaximum();
        SceneFileBuilder::AppendFloats(bytes, {minimum.x, minimum.y, minimum.z, maximum.x, maximum.y, maximum.z,
                                               position.x, position.y, position.z});
        SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(vertices.size()));
        for (const Ogre::Vector3& vertex : vertices)
            SceneFileBuilder::AppendFloats(bytes, {vertex.x, vertex.y, vertex.z});
        SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(indices.size()));
        for (const uint32_t index : indices)
            SceneFileBuilder::AppendU32(bytes, index);
        return bytes;
    }

    // A geometry pick object of object id 100 read from a body.
    static std::shared_ptr<Orbelline3D::CObjectPicker::CGeomObject> Geometry(
        const std::vector<Ogre::Vector3>& vertices, const std::vector<uint32_t>& indices,
        const Ogre::Vector3& position = Ogre::Vector3::ZERO,
        const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY)
    {
        const std::vector<uint8_t> bytes = Body(position, vertices, indices);
        BlobCursor cursor(bytes.data(), bytes.size(), "body");
        return std::make_shared<Orbelline3D::CObjectPicker::CGeomObject>(
            cursor, std::unordered_set<uint32_t>{100}, Ogre::Vector3::ZERO, orientation, Ogre::Vector3::UNIT_SCALE);
    }

protected:
    PickFixture()
    {
        const std::string folder = TestPaths::MakeTempDir("PickKit");
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
        for (const char* file : {"PickHelpersTest.SSS", "objects.db", "Materials/ObjectHighlight.material",
                                 "Materials/ObjectHighlight.vert", "Materials/ObjectHighlight.frag"})
            std::filesystem::copy_file(kit + file, folder + "/" + std::filesystem::path(file).filename().string());
        // A group of its own: scripts of a folder added to an initialised group are not read.
        m_Render.AddFolder(folder, "PickKit");
        m_Database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", "en");
        m_Tuning.SetParameter("OrbellineRadius", kGlobeRadius);
        m_Picker = std::make_unique<Orbelline3D::CObjectPicker>(m_Render.GetCamera(), &m_Tuning);
    }

    void LoadHelpers()
    {
        CSceneLoader loader;
        loader.Load("PickHelpersTest.SSS", Scene());
    }

    TuningControl m_Tuning;
    std::unique_ptr<Orbelline3D::CObjectsDB> m_Database;
    std::unique_ptr<Orbelline3D::CObjectPicker> m_Picker;
};
