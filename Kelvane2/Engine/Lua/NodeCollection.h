#pragma once

#include <string>
#include <vector>

struct NetNode;
struct RegularNet;

// A named list of grid nodes that scripts gather for placing units; a node
// may appear more than once. The nodes belong to the grid.
struct NodeCollection
{
    RegularNet* Grid = nullptr;
    std::string Name;
    std::vector<NetNode*> Nodes;
};
