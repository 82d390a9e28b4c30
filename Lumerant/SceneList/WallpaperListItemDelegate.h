#pragma once

#include "PSProduct.h"

#include <QStyledItemDelegate>

class QItemSelectionModel;

// The row painter of every scene list: thumbnail, name and badges of a row
// from the roles of WallpaperListModel, a centred text for the placeholder
// row, and one WallpaperListItemWidget per row as the row's persistent
// editor, whose signals it passes on. GUI thread.
class WallpaperListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit WallpaperListItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The row widgets neither read from nor write to the model.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Along the bottom of the row, right of the thumbnail.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The view's selection model, which the row widgets follow; set by the owner.
    QItemSelectionModel* m_selectionModel = nullptr;

signals:
    void SettingsButtonClicked(PSProductPtr product);
    void UninstallButtonClicked(PSProductPtr product);
    void ItemWidgetUIUpdated();
    void OnSceneInfoShown(PSProductPtr product);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
