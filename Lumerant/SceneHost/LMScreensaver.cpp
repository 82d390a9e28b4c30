#include "LMScreensaver.h"

#include "LMScreensaverSettingsDialog.h"
#include "PSProduct.h"
#include "Settings.h"

#include <BaseApplication.h>
#include <Common/LMBaseApplication.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreException.h>
#include <OgreStringConverter.h>

#include <QCoreApplication>
#include <QDebug>
#include <QSettings>

#include <algorithm>
#include <limits>
#include <mutex>

namespace
{
// The per-scene sound keys are the product key followed by these.
const char* const kDefaultSoundKeys[] = {"_WallpaperSoundsMusic", "_WallpaperSoundsAmbient",
                                         "_ScreensaverSoundsMusic", "_ScreensaverSoundsAmbient"};
}

LMScreensaver::LMScreensaver(const std::string& displayName, const std::filesystem::path& contentFolder,
                             const std::map<std::string, std::string>& options)
    : QObject(nullptr)
    , Screensaver(Settings::Instance())
    , m_DisplayName(displayName)
    , m_ContentFolder(contentFolder)
    , m_Options(options)
{
    qDebug() << "LMScreensaver::LMScreensaver:" << QString::fromStdString(m_DisplayName)
             << QString::fromStdString(m_ContentFolder.string());
    m_ProductKey = m_DisplayName;
    m_ProductKey.erase(std::remove(m_ProductKey.begin(), m_ProductKey.end(), ' '), m_ProductKey.end());
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

LMScreensaver::~LMScreensaver()
{
    // The threads call this object's hooks: they end before any part of it goes.
    StopThreads();
}

bool LMScreensaver::IsOptionTrue(const std::string& name) const
{
    const auto option = m_Options.find(name);
    return option != m_Options.end() && Ogre::StringConverter::parseBool(option->second, false);
}

void LMScreensaver::FillRenderWindowParamsWithSounds(std::map<std::string, std::string>& params)
{
    Screensaver::FillRenderWindowParams(params);
    params["EnableSounds"] = "True";
}

LMScreensaverSettingsDialog* LMScreensaver::CreateSettingsDialog(QWidget* parent)
{
    return new LMScreensaverSettingsDialog(parent, m_ProductKey);
}

bool LMScreensaver::CreateApplication()
{
    if (!m_App)
        return false;
    Settings* settings = Settings::Instance();
    m_App->language = settings->GetLanguageSelection().toStdString();
    connect(settings, &Settings::LanguageSelectionChanged, this, [this](const QString& language) {
        if (m_App)
            m_App->language = language.toStdString();
    });
    m_App->startupLocations.push_back({"Resources/Base/Preload", "FileSystem", false});
    if (m_ContentFolder.empty())
        return true;
    // A folder that cannot be looked at for another reason than its absence
    // raises the filesystem error.
    if (!std::filesystem::exists(m_ContentFolder))
        return false;
    if (std::filesystem::is_regular_file(m_ContentFolder))
    {
        m_App->resourceLocations.push_back({m_ContentFolder.string(), "Zip", false});
        return true;
    }
    const std::string folder = m_ContentFolder.string();
    for (const char* sub : {"", "/Materials", "/Textures", "/Sounds"})
        m_App->resourceLocations.push_back({folder + sub, "FileSystem", false});
    return true;
}

void LMScreensaver::DeleteApplication()
{
    delete m_App;
    m_App = nullptr;
}

void LMScreensaver::AddProgramResources(const std::string& folder)
{
    m_App->resourceLocations.push_back({"Resources/" + folder, "FileSystem", false});
}

bool LMScreensaver::IsAudible(float volume)
{
    return volume > std::numeric_limits<float>::epsilon();
}

void LMScreensaver::BetweenFrames(const std::function<void()>& change)
{
    try
    {
        if (m_ContextGate.IsHeldByCaller())
        {
            change();
            return;
        }
        std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
        RenderContextGate::Scope engine(m_ContextGate);
        change();
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("Exception: %s", e.getFullDescription().c_str()));
    }
}

void LMScreensaver::StartSoundVolumeController()
{
    m_SoundVolume.m_keyFormat = m_SoundKeyFormat;
    m_SoundVolume.m_modeWordFirst = true;
    m_SoundVolume.Init();
    m_SoundVolume.m_activityCallback = [this](bool audible) {
        if (!m_App)
            return;
        if (!audible)
            m_App->pauseSound();
        else if (!m_App->isSoundPlaying())
            m_App->resumeSound();
    };
}

void LMScreensaver::AddMusicChannel()
{
    m_SoundVolume.AddChannel("Music", "", [this](float volume) {
        if (!m_App)
            return;
        m_App->setMusicVolume(volume);
        m_App->enableMusic(IsAudible(volume));
    });
}

void LMScreensaver::InitSoundVolumeController()
{
    StartSoundVolumeController();
    AddMusicChannel();
    m_SoundVolume.AddChannel("Ambient", "", [this](float volume) {
        if (!m_App)
            return;
        m_App->setSoundsVolume(volume);
        m_App->enableSounds(IsAudible(volume));
    });
}

void LMScreensaver::ObserveSettings()
{
    if (!m_Settings)
        return;
    m_Settings->AddObserver(this, "CameraTransitionType", true);
    m_Settings->AddObserver(this, "Antialiasing", false);
}

void LMScreensaver::SettingsChanged(const std::string& key)
{
    if (key == "CameraTransitionType")
    {
        if (auto* family = dynamic_cast<LMBaseApplication*>(m_App))
            family->SetCameraTransitionType(m_Settings->GetInt(key, 0));
        return;
    }
    if (key == "Antialiasing")
        emit RestartRequired();
    Screensaver::SettingsChanged(key);
}

bool LMScreensaver::Run()
{
    if (m_UseDefaultSoundSettings && !m_ProductKey.empty())
    {
        for (const char* suffix : kDefaultSoundKeys)
            m_DefaultSettings[QString::fromStdString(m_ProductKey + suffix)] = true;
    }
    {
        QSettings settings;
        for (const auto& [key, value] : m_DefaultSettings)
        {
            if (!settings.value(key).isValid())
                settings.setValue(key, value);
        }
    }
    return Screensaver::Run();
}

void LMScreensaver::OnLoadingFinished()
{
    emit LoadingFinished();
}

void LMScreensaver::OnLoadingFailed()
{
    emit LoadingFailed();
}

void LMScreensaver::OnRenderingStarted()
{
    emit RenderingStarted();
}

void LMScreensaver::OnWallpaperModeEntered()
{
    emit WallpaperModeEntered();
}

void LMScreensaver::OnScreensaverModeEntered()
{
    emit ScreensaverModeEntered();
}

void LMScreensaver::QuitApplication()
{
    QCoreApplication::exit(0);
}

void LMScreensaver::OnWallpaperStateChanged()
{
    emit WallpaperStateChanged();
}
