#pragma once

#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <ConstellationFileWriter.h>
#include <HeadlessSceneRoot.h>
#include <StarCatalogueWriter.h>
#include <TestMesh.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The globe's sky in a scene without a render system, over a catalogue
// (and constellation file) of the test's own, with the three space spheres
// the scene's packs would hold.
class HeadlessSkyTest : public ::testing::Test
{
protected:
    HeadlessSkyTest()
        : m_Folder(TestPaths::MakeTempDir("HeadlessSky"))
    {
        // The space spheres the scene's packs would hold, each on its own node.
        for (const char* name : {"Space01", "Space02", "Space03"})
        {
            Ogre::Entity* sphere = Scene()->createEntity(
                name, MakeTexturedMesh(std::string(name) + "Mesh", {Box(Ogre::Vector3(-1.0f), Ogre::Vector3(1.0f), "SpaceLook")}));
            Scene()->getRootSceneNode()->createChildSceneNode()->attachObject(sphere);
        }
    }

    void UseCatalogue(const std::vector<CatalogueStar>& stars, size_t trailingBytes = 0)
    {
        ASSERT_TRUE(StarCatalogueWriter::Write(m_Folder + "/stars.bin", stars, trailingBytes));
        if (!m_FolderAdded)
            m_Root.AddFolder(m_Folder);
        m_FolderAdded = true;
    }

    // Before UseCatalogue: the folder's files are indexed when it is added.
    void UseConstellations(const std::vector<FigureConstellation>& constellations)
    {
        ASSERT_TRUE(ConstellationFileWriter::Write(m_Folder + "/constellations.bin", constellations));
    }

    // A sky with its globe stars wanted, as the globe views have it.
    std::unique_ptr<Orbelline3D::CStarrySky> MakeSky(bool fewerStars = false)
    {
        auto sky = std::make_unique<Orbelline3D::CStarrySky>(&m_Tuning, "en");
        sky->globeStarsHidden = false;
        sky->fewerStars = fewerStars;
        sky->InitStars(Scene());
        return sky;
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    std::string m_Folder;
    bool m_FolderAdded = false;
    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
};
