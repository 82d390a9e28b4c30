#include "PreviewPicture.h"

#include <QGraphicsView>
#include <QLabel>

PreviewPicture::PreviewPicture(QLabel* picture, QGraphicsView* view)
    : m_picture(picture)
    , m_view(view)
{
}

void PreviewPicture::Play(const PSProductPtr& product, bool)
{
    m_picture->setPixmap(product->GetImage());
    m_picture->show();
    m_view->hide();
}
