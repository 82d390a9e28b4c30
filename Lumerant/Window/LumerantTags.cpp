// The tag filter buttons above the scene list and the sort selector.

#include "Lumerant.h"

#include "PSPLDefaultProcessor.h"
#include "PSPLSortByNameProcessor.h"
#include "PSPLSortByPopularityProcessor.h"
#include "PSPLSortByReleaseDateProcessor.h"
#include "PSTagController.h"
#include "ProductManager.h"
#include "Settings.h"
#include "ui_Lumerant.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

#include <set>

namespace
{
// The layout's constants, in pixels.
constexpr int kButtonHeight = 18;
constexpr int kButtonSpacing = 6;
constexpr int kRowStep = 25;
constexpr int kCaptionHeight = 19;
constexpr int kGroupSpacing = 28;
// Extra widths 0, 2, ... 38 are tried; room for all of them gives 40.
constexpr int kExtraWidthSteps = 20;

// The size the style gives a push button around its text.
QSize NaturalSize(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features |= QStyleOptionButton::Flat;
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button);
}
}

void Lumerant::CreateTagButtons()
{
    for (QObject* child : ui->tagsFrame->children())
        child->deleteLater();
    m_tagButtons.clear();

    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    const std::vector<QString>& titles = tags->GetGroupNames();
    const QString language = Settings::Instance()->GetLanguageSelection();
    std::vector<TagGroup> groups;
    for (size_t i = 0; i <= titles.size(); ++i)
    {
        TagGroup group;
        group.twoPerRow = i < 2;
        const std::vector<PSTagPtr> groupTags = tags->GetGroupTags(static_cast<unsigned>(i), i > 1);
        QString caption = i < titles.size() ? titles[i] : QString();
        if (i < titles.size())
        {
            const auto& definitions = tags->GetGroupDefinitions();
            const auto found = definitions.find(titles[i]);
            if (found != definitions.end())
                caption = tags->GetLocalizedTitle(found->second, caption);
        }
        if (!caption.isEmpty())
        {
            group.caption = new QLabel(caption, ui->tagsFrame);
            group.caption->show();
            group.captionRect = group.caption->fontMetrics().boundingRect(caption);
        }
        for (const PSTagPtr& tag : groupTags)
        {
            auto* button = new QPushButton(tag->GetTitle(), ui->tagsFrame);
            button->setFlat(true);
            button->setCheckable(true);
            button->setProperty("tag", tag->GetName());
            button->setProperty("lang", language);
            button->setToolTip(tr("Filter scene list"));
            connect(button, SIGNAL(clicked()), this, SLOT(TagButtonClicked()));
            button->show();
            m_tagButtons.push_back(button);
            group.buttons.emplace_back(button, NaturalSize(button));
        }
        groups.push_back(std::move(group));
    }
    LayoutTagButtons(groups);
}

void Lumerant::LayoutTagButtons(const std::vector<TagGroup>& groups)
{
    const QRect frame = ui->tagsFrame->contentsRect();
    const int width = frame.width();
    const int height = frame.height();
    const int half = (width - kButtonSpacing) / 2;
    const auto buttonWidth = [half](const TagGroup& group, const QSize& natural, int extra) {
        return group.twoPerRow ? half : natural.width() + extra;
    };

    // The widest extra width (in steps of 2) with which every row still fits.
    int steps = kExtraWidthSteps;
    for (int k = 0; k < kExtraWidthSteps && steps == kExtraWidthSteps; ++k)
    {
        int y = kCaptionHeight;
        int rowHeight = 0;
        bool overflow = false;
        for (const TagGroup& group : groups)
        {
            int x = 0;
            int column = 0;
            for (const auto& [button, natural] : group.buttons)
            {
                const int w = buttonWidth(group, natural, 2 * k);
                if (x + w > width || (group.twoPerRow && column == 2))
                {
                    y += kRowStep;
                    overflow = overflow || y + rowHeight > height;
                    x = 0;
                    column = 0;
                }
                x += w + kButtonSpacing;
                column += 1;
                rowHeight = kButtonHeight;
            }
            y += kGroupSpacing + rowHeight;
        }
        if (overflow)
            steps = k == 0 ? 0 : k - 1;
    }

    const int extra = 2 * steps;
    int y = kCaptionHeight;
    int rowHeight = 0;
    for (const TagGroup& group : groups)
    {
        if (group.caption)
            group.caption->setGeometry(0, y - kCaptionHeight, group.captionRect.width(), group.captionRect.height());
        int x = 0;
        int column = 0;
        for (const auto& [button, natural] : group.buttons)
        {
            const int w = buttonWidth(group, natural, extra);
            if (group.twoPerRow)
            {
                button->setMinimumWidth(half);
                button->setMaximumWidth(half);
            }
            else
                button->setMaximumWidth(width);
            if (x + w > width || (group.twoPerRow && column == 2))
            {
                y += kRowStep;
                x = 0;
                column = 0;
            }
            button->setGeometry(x, y, w, kButtonHeight);
            x += w + kButtonSpacing;
            column += 1;
            rowHeight = kButtonHeight;
        }
        y += kGroupSpacing + rowHeight;
    }
}

void Lumerant::UpdateTagButtons()
{
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    const std::set<PSTagPtr>& selected = tags->GetSelectedTags();
    const bool anySelected = !selected.empty();
    ui->allWallpapersButton->setEnabled(anySelected);

    std::set<PSTagPtr> present;
    for (size_t i = 0; m_productList && i < m_productList->Size(); ++i)
        for (const PSTagPtr& tag : m_productList->At(i)->GetTags())
            present.insert(tag);

    for (QPushButton* button : m_tagButtons)
    {
        const QVariant name = button->property("tag");
        const PSTagPtr tag = name.isValid() ? tags->GetOrCreateTag(name.toString()) : nullptr;
        const bool checked = tag && selected.count(tag) > 0;
        button->setChecked(checked);
        button->setProperty("highlighted", tag && present.count(tag) > 0 && !checked && anySelected);
        button->setStyleSheet(QStringLiteral("QPushButton {}"));
    }
}

void Lumerant::TagButtonClicked()
{
    const QObject* origin = sender();
    ToggleTag(origin ? origin->property("tag").toString() : QString());
}

void Lumerant::ToggleTag(const QString& name)
{
    FocusSceneList();
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    std::set<PSTagPtr>& selection = tags->GetSelectedTags();
    // No name (all scenes, show current) clears the filter. A tag of that
    // name would match no scene and end the same way, but would stay listed
    // and get a blank button at the next rebuild.
    const PSTagPtr tag = name.isEmpty() ? nullptr : tags->GetOrCreateTag(name);
    if (!tag)
        selection.clear();
    else if (selection.count(tag))
        selection.erase(tag);
    else
        tags->SelectTag(tag);

    ProductManager* manager = ProductManager::Instance();
    if (!selection.empty())
    {
        // A selection that shows nothing falls back to the clicked tag alone, then to none.
        const PSProductListPtr narrowed = tags->Process(manager->GetAllProducts());
        if (!narrowed || narrowed->Size() == 0)
        {
            selection.clear();
            tags->SelectTag(tag);
            const PSProductListPtr alone = tags->Process(manager->GetAllProducts());
            if (!alone || alone->Size() == 0)
                selection.clear();
        }
    }
    tags->SaveSelectedTags();
    manager->SetFilterProcessor(selection.empty() ? nullptr : tags);
    manager->UpdateProductList();
    UpdateTagButtons();
}

void Lumerant::InitSortComboBox()
{
    Settings* settings = Settings::Instance();
    const int type = settings->GetWallpaperSortingType();
    ui->sortByComboBox->clear();
    ui->sortByComboBox->insertItems(0, {tr("Popularity"), tr("Name"), tr("Release Date")});
    ui->sortByComboBox->setCurrentIndex(type);
    // The selector's handler stored the indexes passed on the way.
    settings->SetWallpaperSortingType(type);
}

void Lumerant::ApplySorting()
{
    ProductManager* manager = ProductManager::Instance();
    manager->SetSortProcessor(CreateSortingProcessor());
    manager->UpdateProductList();
}

std::shared_ptr<PSProductListProcessor> Lumerant::CreateSortingProcessor()
{
    switch (Settings::Instance()->GetWallpaperSortingType())
    {
    case 0:
        return std::make_shared<PSPLSortByPopularityProcessor>();
    case 1:
        return std::make_shared<PSPLSortByNameProcessor>();
    case 2:
        return std::make_shared<PSPLSortByReleaseDateProcessor>();
    default:
        return std::make_shared<PSPLDefaultProcessor>();
    }
}
