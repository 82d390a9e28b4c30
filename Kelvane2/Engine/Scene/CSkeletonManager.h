#pragma once

#include <OgreSingleton.h>

#include <map>
#include <memory>
#include <string>

class CSkeleton;

// The rebuilt skeletons of the skinned meshes of a scene, by mesh name. One
// instance, created and destroyed by the scene application; the skeletons live
// as long as it does.
class CSkeletonManager : public Ogre::Singleton<CSkeletonManager>
{
public:
    CSkeletonManager();
    ~CSkeletonManager();

    CSkeleton* Find(const std::string& meshName) const;
    // Creates an empty skeleton of that name when there is none.
    CSkeleton* GetOrCreate(const std::string& meshName);

private:
    std::map<std::string, std::shared_ptr<CSkeleton>> m_Skeletons;
};
