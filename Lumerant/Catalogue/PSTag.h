#pragma once

#include <QString>

#include <memory>

// One tag of the catalogue. There is one object per tag name, shared by the
// tag controller, the products that carry it and the selection, so tags are
// told apart by identity.
class PSTag
{
public:
    PSTag(const QString& name, const QString& group, const QString& title);

    const QString& GetName() const { return m_Name; }
    const QString& GetGroup() const { return m_Group; }
    const QString& GetTitle() const { return m_Title; }
    void SetTitle(const QString& title) { m_Title = title; }

private:
    QString m_Name;
    QString m_Group;
    QString m_Title;
};

using PSTagPtr = std::shared_ptr<PSTag>;
