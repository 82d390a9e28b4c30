#pragma once

#include "PSProductListProcessor.h"
#include "PSTag.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <vector>

// The catalogue's tags: their definitions ("Tags.plist") and groups
// ("TagGroups.plist"), their display order, the user's selection, and the
// filter that keeps the products carrying every selected tag.
class PSTagController : public PSProductListProcessor
{
public:
    using Attributes = std::map<QString, QString>;

    // The one controller, loaded from the working folder on first use.
    static std::shared_ptr<PSTagController> Instance();
    // Lets go of the one controller; the next Instance() loads a new one.
    static void ReleaseInstance();

    PSTagController();
    ~PSTagController() override;

    PSProductListPtr Process(PSProductListPtr list) override;

    // The tag of that name, created without group when no file defines it;
    // in both cases it counts as used.
    PSTagPtr GetOrCreateTag(const QString& name);
    // The tags of the group at groupIndex (an index past the groups gives the
    // tags without group), in display order, with refreshed titles.
    std::vector<PSTagPtr> GetGroupTags(unsigned groupIndex, bool onlyUsed);
    // "title_<language>", else "title_en", else "title", else the fallback.
    QString GetLocalizedTitle(const Attributes& attributes, const QString& fallback) const;

    void SelectTag(const PSTagPtr& tag);
    void SaveSelectedTags() const;
    void LoadSelectedTags();

    const std::vector<QString>& GetGroupNames() const { return m_GroupNames; }
    const std::map<QString, Attributes>& GetGroupDefinitions() const { return m_GroupDefinitions; }
    const std::map<QString, Attributes>& GetTagDefinitions() const { return m_TagDefinitions; }
    std::set<PSTagPtr>& GetSelectedTags() { return m_SelectedTags; }

    // The interface language of the tag titles; "en" until set.
    static void SetLanguage(const QString& languageCode);

private:
    static void LoadDefinitions(const QString& fileName, std::map<QString, Attributes>& definitions,
                                QStringList* fileOrder);
    void BuildTags();
    void OrderTags();
    void BuildGroupNames();

    std::map<QString, Attributes> m_TagDefinitions;
    std::map<QString, Attributes> m_GroupDefinitions;
    QStringList m_FileTagOrder;
    std::vector<PSTagPtr> m_Tags;
    std::set<PSTagPtr> m_UsedTags;
    std::vector<QString> m_GroupNames;
    std::set<PSTagPtr> m_SelectedTags;
};
