#pragma once

#include "PSProduct.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace Ui { class LumerantClass; }
class PreviewVideo;

// The scene information page of the main window for one scene: its picture,
// then half a second after the last change of scene, once the page is on
// screen, its preview video (a hidden window loads no media libraries and
// plays nothing until it is shown), its description, version and
// size, whether it is built in or could not start, and the install and
// uninstall controls of downloadable content. Refreshes itself on the content
// store's reports and the scene controller's state. The widgets belong to the
// window's form. GUI thread.
class SceneInfo : public QObject
{
    Q_OBJECT

public:
    explicit SceneInfo(Ui::LumerantClass* form);
    ~SceneInfo() override;

    // Fills the page for the product; null only drops the video and reports it.
    void Update(PSProductPtr product);
    // Disabled while the shown scene is the one being loaded.
    void UpdateUninstallButton();
    // Starts the download of the server's version when it is one the content accepts.
    void OnInstallClicked();

    // The preview video's player; null until 500 ms after the last Update
    // or after the page came on screen, whichever is later.
    PreviewVideo* Player() const;

    // A size as the page shows it: whole kilobytes of 1,000 bytes, rounded
    // (at least 1 for any content), below a megabyte; else whole megabytes of
    // 1,000,000 bytes, rounded.
    static QString SizeText(std::int64_t bytes);

signals:
    void SettingsButtonClicked(PSProductPtr product);
    void InstallButtonClicked(PSProductPtr product);
    void UninstallButtonClicked(PSProductPtr product);
    void SceneInfoShown(PSProductPtr product);

protected:
    // Starts the preview's delay when the picture comes on screen without a video.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartPreviewVideo();
    // controllerState: a ScreensaverController::State.
    void UpdateUninstallButton(int controllerState);
    void SetUninstallPicture(const QString& path);
    // "Built-in", or that the shown scene is the current one and could not start.
    void UpdateStatus();

    Ui::LumerantClass* m_form;
    std::unique_ptr<PreviewVideo> m_videoPlayer;
    QTimer m_previewTimer;
    PSProductPtr m_product;
};
