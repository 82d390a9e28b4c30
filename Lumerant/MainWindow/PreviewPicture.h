#pragma once

#include "PreviewVideo.h"

class QGraphicsView;
class QLabel;

// The preview without a media back end: the picture alone, the video view hidden.
class PreviewPicture : public PreviewVideo
{
public:
    // Neither widget is owned; both must outlive the preview.
    PreviewPicture(QLabel* picture, QGraphicsView* view);

    void Play(const PSProductPtr& product, bool hd) override;

private:
    QLabel* m_picture;
    QGraphicsView* m_view;
};
