#include "CSkeletonManager.h"

#include "CSkeleton.h"

template <>
CSkeletonManager* Ogre::Singleton<CSkeletonManager>::msSingleton = nullptr;

CSkeletonManager::CSkeletonManager() = default;

CSkeletonManager::~CSkeletonManager() = default;

CSkeleton* CSkeletonManager::Find(const std::string& meshName) const
{
    auto found = m_Skeletons.find(meshName);
    return found == m_Skeletons.end() ? nullptr : found->second.get();
}

CSkeleton* CSkeletonManager::GetOrCreate(const std::string& meshName)
{
    std::shared_ptr<CSkeleton>& skeleton = m_Skeletons[meshName];
    if (!skeleton)
        skeleton = std::make_shared<CSkeleton>(meshName);
    return skeleton.get();
}
