#pragma once

#include "TextFixture.h"

#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Grid/OrbellineGridPart.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <LogCapture.h>
#include <TuningControl.h>

#include <CGlobalTimer.h>

#include <OgreTimer.h>

#include <filesystem>
#include <memory>
#include <string>

// The kit's grid pack, continents, objects database and grid material on the
// GL renderer, with a block font that has digits and the degree sign, a
// tuning tree with the grid's globe radius and a global timer the test sets.
class GridFixture : public TextFixture
{
protected:
    static constexpr float kRadius = 18550.0f;

    explicit GridFixture(bool withHeightMap = true)
    {
        FontBytes bytes = BlockFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789\u00b0 _");
        const std::vector<uint8_t> data = bytes.Build();
        m_Font = std::make_unique<TextureFont>();
        EXPECT_TRUE(m_Font->Load(data.data(), data.size()));
        m_Font->SetTexelOffset(Ogre::Vector2::ZERO);

        const std::string folder = TestPaths::MakeTempDir("GridKit");
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
        for (const char* file : {"grid.SSS", "GridContinents.SSS", "objects.db", "Textures/Dash.png",
                                 "Materials/OrbellineGrid.material", "Materials/OrbellineGrid.vert",
                                 "Materials/OrbellineGrid.frag", "Materials/OrbellineLineWidth.glsl"})
            std::filesystem::copy_file(kit + file, folder + "/" + std::filesystem::path(file).filename().string());
        if (withHeightMap)
            std::filesystem::copy_file(kit + Orbelline3D::COrbellineGrid::kHeightMapFile,
                                       folder + "/" + Orbelline3D::COrbellineGrid::kHeightMapFile);
        m_Render.AddFolder(folder, "GridKit");
        m_CacheFolder = TestPaths::MakeTempDir("GridCache");
        m_Tuning.SetParameter("OrbellineRadius", kRadius);
        if (CGlobalTimer::getSingletonPtr() == nullptr)
            m_Timer = std::make_unique<CGlobalTimer>(&m_EngineTimer);
        CGlobalTimer::getSingleton().total = 0.0;
    }

    ~GridFixture() override
    {
        m_Grid.reset();
        m_Picker.reset();
        m_Database.reset();
    }

    void OpenDatabase(const std::string& language = "en")
    {
        m_Database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", language);
    }

    // The grid made and initialised as the globe scene does, with the
    // database open and, when asked, a picker.
    void MakeGrid(bool withPicker = false)
    {
        if (!m_Database)
            OpenDatabase();
        if (withPicker)
            m_Picker = std::make_unique<Orbelline3D::CObjectPicker>(m_Render.GetCamera(), &m_Tuning);
        m_Grid = std::make_unique<Orbelline3D::COrbellineGrid>(Scene(), m_Font.get());
        m_Grid->SetCacheFolder(m_CacheFolder);
        m_Grid->Init(&m_Tuning, "OrbellineGrid.", m_Picker.get());
    }

    // The part of that name.
    Orbelline3D::COrbellineGridPart& Part(const std::string& name) const
    {
        for (const auto& part : m_Grid->GetParts())
            if (part->GetPartName() == name)
                return *part;
        throw std::runtime_error("no part " + name);
    }

    template <typename Kind>
    Kind& PartAs(const std::string& name) const
    {
        return dynamic_cast<Kind&>(Part(name));
    }

    // The engine time the parts' fades read.
    void AdvanceTime(double seconds) { CGlobalTimer::getSingleton().total += seconds; }

    // The text of a caption.
    static std::wstring TextOf(const Orbelline3D::GridCaption& caption)
    {
        return caption.text->FindText(caption.handle)->text;
    }

    // The alpha a caption was given this frame.
    static float AlphaOf(const Orbelline3D::GridCaption& caption)
    {
        return caption.text->GetBatches().at(caption.handle.batch).parameters.at(caption.handle.index).x;
    }

    TuningControl m_Tuning;
    Ogre::Timer m_EngineTimer;
    std::unique_ptr<CGlobalTimer> m_Timer;
    std::string m_CacheFolder;
    std::unique_ptr<Orbelline3D::CObjectsDB> m_Database;
    std::unique_ptr<Orbelline3D::CObjectPicker> m_Picker;
    std::unique_ptr<Orbelline3D::COrbellineGrid> m_Grid;
};
