#include "PSTagController.h"

#include "PlistReader.h"

#include <QFile>
#include <QSettings>
#include <QXmlStreamReader>

#include <algorithm>

namespace
{
QString g_PSTagControllerLanguage = QStringLiteral("en");

const char* const SettingsGroup = "Product Selection";

QVariant ReadSelectionSetting(const char* key)
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(SettingsGroup));
    return settings.value(QString::fromLatin1(key));
}

std::shared_ptr<PSTagController>& TheInstance()
{
    static std::shared_ptr<PSTagController> instance;
    return instance;
}
}

std::shared_ptr<PSTagController> PSTagController::Instance()
{
    std::shared_ptr<PSTagController>& instance = TheInstance();
    if (!instance)
        instance = std::make_shared<PSTagController>();
    return instance;
}

void PSTagController::ReleaseInstance()
{
    TheInstance().reset();
}

PSTagController::PSTagController()
{
    LoadDefinitions(QStringLiteral("Tags.plist"), m_TagDefinitions, &m_FileTagOrder);
    LoadDefinitions(QStringLiteral("TagGroups.plist"), m_GroupDefinitions, nullptr);
    BuildTags();
    OrderTags();
    BuildGroupNames();
}

PSTagController::~PSTagController() = default;

void PSTagController::LoadDefinitions(const QString& fileName, std::map<QString, Attributes>& definitions,
                                      QStringList* fileOrder)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QXmlStreamReader xml(&file);
    PlistReader reader;
    if (!reader.Read(xml) || reader.IsRootArray() || reader.Root().isNull())
        return;
    const QVariantHash root = reader.Root().toHash();
    for (auto entry = root.cbegin(); entry != root.cend(); ++entry)
    {
        if (!entry.value().canConvert<QVariantHash>())
            continue;
        Attributes& attributes = definitions[entry.key()];
        const QVariantHash values = entry.value().toHash();
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            attributes[value.key()] = value.value().toString();
    }
    if (fileOrder)
        *fileOrder = reader.RootKeys();
}

void PSTagController::BuildTags()
{
    for (const auto& [name, attributes] : m_TagDefinitions)
    {
        const auto group = attributes.find(QStringLiteral("group"));
        m_Tags.push_back(std::make_shared<PSTag>(name, group == attributes.end() ? QString() : group->second,
                                                 GetLocalizedTitle(attributes, name)));
    }
}

void PSTagController::OrderTags()
{
    QStringList order = ReadSelectionSetting("PSTagsOrder").toStringList();
    if (order.isEmpty())
        order = m_FileTagOrder;
    auto position = [&order](const PSTagPtr& tag) {
        const qsizetype index = order.indexOf(tag->GetName());
        return index < 0 ? order.size() : index;
    };
    std::sort(m_Tags.begin(), m_Tags.end(),
              [&position](const PSTagPtr& a, const PSTagPtr& b) { return position(a) < position(b); });
}

void PSTagController::BuildGroupNames()
{
    for (const PSTagPtr& tag : m_Tags)
    {
        const QString& group = tag->GetGroup();
        if (!group.isEmpty() && std::find(m_GroupNames.begin(), m_GroupNames.end(), group) == m_GroupNames.end())
            m_GroupNames.push_back(group);
    }
}

PSProductListPtr PSTagController::Process(PSProductListPtr list)
{
    if (m_SelectedTags.empty() || !list)
        return list;
    return list->Filter([this](PSProductPtr product) {
        std::set<PSTagPtr> missing = m_SelectedTags;
        for (const PSTagPtr& tag : product->GetTags())
            missing.erase(tag);
        return missing.empty();
    });
}

PSTagPtr PSTagController::GetOrCreateTag(const QString& name)
{
    auto found = std::find_if(m_Tags.begin(), m_Tags.end(), [&name](const PSTagPtr& tag) { return tag->GetName() == name; });
    PSTagPtr tag;
    if (found != m_Tags.end())
        tag = *found;
    else
    {
        tag = std::make_shared<PSTag>(name, QString(), name);
        m_Tags.push_back(tag);
    }
    m_UsedTags.insert(tag);
    return tag;
}

std::vector<PSTagPtr> PSTagController::GetGroupTags(unsigned groupIndex, bool onlyUsed)
{
    const QString group = groupIndex < m_GroupNames.size() ? m_GroupNames[groupIndex] : QString();
    std::vector<PSTagPtr> tags;
    for (const PSTagPtr& tag : m_Tags)
    {
        if (tag->GetGroup() != group || (onlyUsed && m_UsedTags.count(tag) == 0))
            continue;
        const auto definition = m_TagDefinitions.find(tag->GetName());
        if (definition != m_TagDefinitions.end())
            tag->SetTitle(GetLocalizedTitle(definition->second, tag->GetTitle()));
        tags.push_back(tag);
    }
    return tags;
}

QString PSTagController::GetLocalizedTitle(const Attributes& attributes, const QString& fallback) const
{
    for (const QString& key : {QStringLiteral("title_") + g_PSTagControllerLanguage, QStringLiteral("title_en"), QStringLiteral("title")})
    {
        const auto found = attributes.find(key);
        if (found != attributes.end())
            return found->second;
    }
    return fallback;
}

void PSTagController::SelectTag(const PSTagPtr& tag)
{
    m_SelectedTags.insert(tag);
}

void PSTagController::SaveSelectedTags() const
{
    QStringList names;
    for (const PSTagPtr& tag : m_SelectedTags)
        names.append(tag->GetName());
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(SettingsGroup));
    settings.setValue(QStringLiteral("PSSelectedTags"), names);
}

void PSTagController::LoadSelectedTags()
{
    const QStringList names = ReadSelectionSetting("PSSelectedTags").toStringList();
    m_SelectedTags.clear();
    for (const QString& name : names)
        m_SelectedTags.insert(GetOrCreateTag(name));
}

void PSTagController::SetLanguage(const QString& languageCode)
{
    g_PSTagControllerLanguage = languageCode;
}
