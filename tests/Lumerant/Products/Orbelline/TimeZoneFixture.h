#pragma once

#include "LineBuffers.h"

#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"

#include <CGlobalTimer.h>
#include <GLRenderRoot.h>
#include <ScopedEnvironment.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TimeZoneKit.h>
#include <TuningControl.h>
#include <WallClockSeams.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A time-zone layer on a GL root with the kit's folder, in the zone "UTC",
// at a fixed wall clock (15 January 2024, 12:00 UTC unless a test moves it),
// with an engine clock whose frame time the test sets. Files a test writes
// go to a folder the resource groups cover.
class TimeZoneFixture : public ::testing::Test
{
protected:
    TimeZoneFixture()
    {
        m_Environment.Set("TZ", "UTC");
        SetWallClock(UtcTime(2024, 1, 15, 12));
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite";
        m_Root.AddFolder(kit + "/Materials");
        m_Root.AddFolder(kit);
        m_Root.AddFolder(m_Files, "TimeZoneTestFiles");
        clock.delta = 0.0f;
        layer = std::make_unique<Orbelline3D::CTimeZonesSystem>(&tuning, m_Root.GetSceneManager());
    }

    ~TimeZoneFixture() override
    {
        layer.reset();
        WallClockSeams::SetSource({});
    }

    static void SetWallClock(std::chrono::system_clock::time_point time)
    {
        WallClockSeams::SetSource([time]() { return time; });
    }

    // Writes the bytes into the test's folder and answers the file's path.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = m_Files + "/" + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The points a line draws: the first vertex of each point's four.
    static std::vector<Ogre::Vector3> DrawnPoints(Orbelline3D::CLineRenderable* line)
    {
        std::vector<Ogre::Vector3> points;
        if (!line)
            return points;
        const WrittenLine written = ReadWrittenLine(*line);
        for (size_t i = 0; i < written.vertexCount; i += 4)
            points.push_back(AsVector(written.vertices[i].position));
        return points;
    }

    static size_t VertexCount(Orbelline3D::CLineRenderable* line)
    {
        Ogre::RenderOperation operation;
        line->getRenderOperation(operation);
        return operation.vertexData ? operation.vertexData->vertexCount : 0;
    }

    static Ogre::Vector3 At(float latitude, float longitude)
    {
        const TimeZoneKit::Vec point = TimeZoneKit::Surface(latitude, longitude);
        return Ogre::Vector3(point[0], point[1], point[2]);
    }

    static int32_t Offset(const Orbelline3D::CTimeZonesSystem& layer, const std::string& name)
    {
        return layer.GetZones().at(name)->utcOffset;
    }

    ScopedEnvironment m_Environment;
    std::string m_Files = TestPaths::MakeTempDir("TimeZones");
    GLRenderRoot m_Root;
    Ogre::Timer m_Timer;
    TuningControl tuning;

public:
    CGlobalTimer clock{&m_Timer};
    std::unique_ptr<Orbelline3D::CTimeZonesSystem> layer;
};
