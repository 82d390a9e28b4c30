#include "PSTag.h"

PSTag::PSTag(const QString& name, const QString& group, const QString& title)
    : m_Name(name)
    , m_Group(group)
    , m_Title(title)
{
}
