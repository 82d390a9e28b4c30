// The Qt interfaces of the scene list classes, which the lists' owners connect to.
#include "Lumerant/TestSupport/MetaObjectDescription.h"

#include <WallpaperListItemDelegate.h>
#include <WallpaperListItemWidget.h>
#include <WallpaperListModel.h>

#include <gtest/gtest.h>

TEST(SceneListInterface, ClassesDeclareTheirSignalsAndSlotsInOrder)
{
    struct Case
    {
        const QMetaObject* meta;
        const char* className;
        std::vector<std::string> methods;
    };
    const Case cases[] = {
        {&WallpaperListModel::staticMetaObject, "WallpaperListModel", {}},
        {&WallpaperListItemDelegate::staticMetaObject, "WallpaperListItemDelegate",
         {"signal public void SettingsButtonClicked(PSProductPtr) [product]",
          "signal public void UninstallButtonClicked(PSProductPtr) [product]",
          "signal public void ItemWidgetUIUpdated() []", "signal public void OnSceneInfoShown(PSProductPtr) [product]"}},
        {&WallpaperListItemWidget::staticMetaObject, "WallpaperListItemWidget",
         {"signal public void SettingsButtonClicked(PSProductPtr) [product]",
          "signal public void UninstallButtonClicked(PSProductPtr) [product]", "signal public void StateChanged() []",
          "signal public void UIUpdated() []", "slot public void InstallButtonClicked() []",
          "slot public void DownloadStateChanged(TStoreProductPtr) [record]",
          "slot public void DownloadProgressUpdated(TStoreProductPtr) [record]",
          "slot public void DeinstallationFinished(TStoreProductPtr) [record]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        EXPECT_STREQ(c.className, c.meta->className());
        EXPECT_EQ(c.methods, OwnMethods(*c.meta));
    }
    EXPECT_EQ(Qt::UserRole, WallpaperListModel::ContentStateRole);
    EXPECT_EQ(Qt::UserRole + 1, WallpaperListModel::IsCurrentRole);
    EXPECT_EQ(Qt::UserRole + 3, WallpaperListModel::ProductIdRole);
    EXPECT_EQ(Qt::UserRole + 4, WallpaperListModel::BadgeRole);
}
