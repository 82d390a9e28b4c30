#pragma once

#include "Orbelline/Grass/OrbellineGrass.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"

#include <GLRenderRoot.h>
#include <TestPaths.h>

#include <CSceneLoader.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <filesystem>
#include <string>

// The kit's grass test pack on the GL renderer: the tuft, the two region
// surfaces, their textures and the grass material, loaded into the scene.
inline void LoadGrassKit(GLRenderRoot& render)
{
    const std::string folder = TestPaths::MakeTempDir("GrassKit");
    const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
    for (const char* file : {"GrassTest.SSS", "Textures/GrassBlade.png", "Textures/GrassDensity.png",
                             "Textures/GrassLightmap_SAM.png", "Textures/GrassLightmap_NAM.png",
                             "Materials/OrbellineGrass.material", "Materials/OrbellineGrass.vert",
                             "Materials/OrbellineGrass.frag"})
        std::filesystem::copy_file(kit + file, folder + "/" + std::filesystem::path(file).filename().string());
    render.AddBaseResources();
    // A group of its own: scripts of a folder added to an initialised group are not read.
    render.AddFolder(folder, "GrassKit");
    CSceneLoader loader;
    loader.Load("GrassTest.SSS", render.GetSceneManager());
}

// The two regions' areas as the globe scene makes them, the pack's entities hidden.
inline void GenerateKitGrass(Orbelline3D::COrbellineGrass& grass)
{
    Ogre::SceneManager* scene = grass.GetSceneManager();
    Ogre::Entity* sample = scene->getEntity("Grass_sample01_01");
    sample->setVisible(false);
    for (const char* region : {"SAM", "NAM"})
    {
        Ogre::Entity* surface = scene->getEntity(std::string("Grass_surface_") + region);
        surface->setVisible(false);
        grass.m_Areas.push_back(
            new Orbelline3D::COrbellineGrassArea(grass.GetTuningControl(), scene, surface, sample));
    }
}
