#pragma once

#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarPath.h"
#include "Town/Traffic/CarPathSegment.h"

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <TestMesh.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Hand-made cars and roads without rendering: a template "<name>_FA" with
// its rear axle a wheelbase behind, its body with a rear light, and wheels
// of diameter 1 (as the traffic's templates turn them: own z sideways, own
// x forward); roads from points, each road one segment of its own.
class CarBench
{
public:
    struct TemplateParts
    {
        bool rearAxle;
        bool body;
    };

    CarBench()
        : m_Clock(Ogre::Root::getSingleton().getTimer())
    {
        // Loaded, so that it gives its parts back when it goes, also when no car wears it.
        MakeTestMesh("CarBenchWheel", {{-0.5f, -0.5f, -0.1f}, {0.5f, 0.5f, 0.1f}, {0.5f, -0.5f, 0.0f}},
                     {{{}, {0, 1, 2}}})
            ->load();
    }

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    void AddTemplate(const std::string& name, float wheelbase, TemplateParts parts = {true, true})
    {
        Ogre::SceneManager* manager = Manager();
        Ogre::SceneNode* front = manager->getRootSceneNode()->createChildSceneNode(name + "_FA");
        Ogre::SceneNode* rear = front;
        if (parts.rearAxle)
            rear = front->createChildSceneNode(name + "_RA", Ogre::Vector3(-wheelbase, 0, 0));
        if (parts.body)
        {
            Ogre::SceneNode* body = front->createChildSceneNode(name);
            body->createChildSceneNode("bb2_" + name + "_Halo_back01", Ogre::Vector3(-wheelbase - 1, 0, 0.6f));
        }
        const Ogre::Quaternion sideways(Ogre::Degree(-90), Ogre::Vector3::UNIT_X);
        const char* const wheels[] = {"_wheel_FL", "_wheel_FR", "_wheel_RL", "_wheel_RR"};
        for (int i = 0; i < 4; ++i)
        {
            Ogre::SceneNode* axle = i < 2 ? front : rear;
            Ogre::SceneNode* wheel = axle->createChildSceneNode(
                name + wheels[i], Ogre::Vector3(0, i % 2 == 0 ? 0.8f : -0.8f, 0.5f), sideways);
            wheel->attachObject(manager->createEntity(name + wheels[i], "CarBenchWheel"));
        }
    }

    // A segment through the points; its end hidden or a dead end.
    Town3D::CarPathSegment* Segment(const std::vector<Ogre::Vector3>& points, bool hiddenEnd = true)
    {
        Town3D::CarPathSegment& segment = m_Segments.emplace_back();
        segment.name = "Road_" + std::to_string(m_Segments.size());
        segment.hidden = hiddenEnd;
        for (const Ogre::Vector3& point : points)
        {
            segment.pointNodes.push_back(Manager()->getRootSceneNode()->createChildSceneNode(
                segment.name + "_" + std::to_string(segment.pointNodes.size()), point));
        }
        return &segment;
    }

    std::shared_ptr<Town3D::CarPath> Route(const std::vector<Town3D::CarPathSegment*>& segments)
    {
        auto path = std::make_shared<Town3D::CarPath>();
        path->Init(segments);
        return path;
    }

    // A road through the points, as one segment of its own.
    std::shared_ptr<Town3D::CarPath> Road(const std::vector<Ogre::Vector3>& points) { return Route({Segment(points)}); }

    // A crossing line "<name>_<nn>_in" to "_out" for a crosswalk of that name.
    void AddCrossingLine(const std::string& name, int line, const Ogre::Vector3& in, const Ogre::Vector3& out)
    {
        char prefix[64];
        std::snprintf(prefix, sizeof(prefix), "%s_%02d", name.c_str(), line);
        Manager()->getRootSceneNode()->createChildSceneNode(std::string(prefix) + "_in", in);
        Manager()->getRootSceneNode()->createChildSceneNode(std::string(prefix) + "_out", out);
    }

    std::shared_ptr<Town3D::Car> MakeCar(const std::string& templateName)
    {
        auto car = std::make_shared<Town3D::Car>();
        car->Setup(Manager(), templateName, "Cars", false);
        return car;
    }

    CGlobalTimer& Clock() { return m_Clock; }

private:
    HeadlessSceneRoot m_Root;
    CGlobalTimer m_Clock;
    std::list<Town3D::CarPathSegment> m_Segments;
};
