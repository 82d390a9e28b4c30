#pragma once

#include <OgreVector.h>

#include <cstddef>
#include <vector>

struct NetNode;

// A directed link to a neighbouring node of the navigation grid.
struct NetLink
{
    float Distance; // between the two nodes' positions
    NetNode* Neighbour;
};

// A walkable point of the navigation grid with its links to the neighbours
// it can be walked to directly. Search levels belong to the last path search.
struct NetNode
{
    static constexpr int kUnvisited = 0x7FFFFFFF;
    static constexpr int kSearchStart = -1;
    // The most links a node can have: four sides and four corners.
    static constexpr size_t kMaxLinks = 8;

    explicit NetNode(const Ogre::Vector3& position)
        : Position(position)
    {
        Links.reserve(kMaxLinks);
    }

    Ogre::Vector3 Position;
    int SearchLevel = 0;
    std::vector<NetLink> Links;
};
