// The globe's scene-wide tuning values and how the scene follows them: the
// links AddToTuning registers, and the scene's answer to any change of a
// value of its own tuning or of the current mode's.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <StartsWith.h>
#include <TextureFont.h>

#include <OgreSceneManager.h>
#include <OgreVector.h>

#include <algorithm>
#include <regex>
#include <utility>

namespace Orbelline3D
{
namespace
{
// The islands, archipelagos, ocean objects and waters space their letters
// as the italic captions do (the archipelagos although drawn upright).
bool UsesItalicSpacing(size_t group)
{
    return group == 2 || group == 3 || group == 6 || group == 8;
}
}

void COrbelline::AddToTuning()
{
    tuning.ChangeHandler = this;
    // The keyboard speeds follow later changes through OnChange.
    ReadKeyboardSpeeds();

    tuning.GetParameter("LineWidthFactor", 1.0f);

    AddParameterLink("Fog.Default.Color.r", "Fog.Default.Color.g", "Fog.Default.Color.b",
                     [this](float r, float g, float b) {
                         const OrbellineFogSettings colour{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
                         for (auto& [name, group] : fogGroups)
                             for (OrbellineFogSettings& level : group.levels)
                             {
                                 level.red = colour.red;
                                 level.green = colour.green;
                                 level.blue = colour.blue;
                                 level.alpha = colour.alpha;
                             }
                         UpdateFogGroups(currentScale);
                     });
    const auto globeFog = [this](const OrbellineFogSettings& fog) {
        sceneManager->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue(fog.red, fog.green, fog.blue, fog.alpha), 0.0f,
                             fog.start, fog.end);
    };
    CreateFogGroup("Default.Orbelline", globeFog, true);
    CreateFogGroup("Scattering.Orbelline", globeFog, true);
    EnableFogGroups("Default.*");

    scaleAnimationSpeed = tuning.GetParameter("Scale.AnimationSpeed", 0.4f).Value;
    // Kept for the values files; nothing draws with them.
    for (const char* channel : {"Objects.ShadowColor.r", "Objects.ShadowColor.g", "Objects.ShadowColor.b"})
        tuning.GetParameter(channel, 0.0f);
    AddParameterLink("Objects.AlphaPlane.NearAngle", "Objects.AlphaPlane.FarAngle", [](float nearAngle, float farAngle) {
        AlphaPlaneAngles::NearAngle = nearAngle;
        AlphaPlaneAngles::FarAngle = farAngle;
    });
    LoadFontScalingParameters();

    // The text and weather biases are stored for both camera states; the one
    // of the present state is applied now, the frame switches on a change.
    AddParameterLink("MipmapBias.Base", [this](float bias) { SetMipmapBias(bias, 0); });
    AddParameterLink("MipmapBias.TextMoving", [this](float bias) {
        textMovingBias = bias;
        if (IsCameraMoving())
            SetMipmapBias(bias, 1);
    });
    AddParameterLink("MipmapBias.TextStill", [this](float bias) {
        textStillBias = bias;
        if (!IsCameraMoving())
            SetMipmapBias(bias, 1);
    });
    AddParameterLink("MipmapBias.Points", [this](float bias) { SetMipmapBias(bias, 2); });
    tuning.GetParameter("MipmapBias.WeatherStill", -0.7f);
    AddParameterLink("MipmapBias.WeatherStill", "MipmapBias.WeatherMoving", [this](float still, float moving) {
        weatherStillBias = still;
        weatherMovingBias = moving;
        SetMipmapBias(IsCameraMoving() ? moving : still, 4);
    });
    const std::pair<const char*, int> categoryBiases[] = {{"MipmapBias.Faunelle", 7},
                                                          {"MipmapBias.Buildings", 3},
                                                          {"MipmapBias.RotatingObjects", 5},
                                                          {"MipmapBias.Stars", 6},
                                                          {"MipmapBias.Trees", 8}};
    for (const auto& [name, category] : categoryBiases)
        AddParameterLink(name, [this, category = category](float bias) { SetMipmapBias(bias, category); });

    tuning.GetParameter("UI.TrackpadShiftZoomSpeed", 0.001f);
    tuning.GetParameter("UI.TrackpadShiftRotationSpeed", 0.001f);
    // Values files older than the middle speed's scale (below 0.1) get the
    // three speeds the scene was tuned with.
    if (tuning.GetParameter("UI.TrackpadScrollSpeed.Mid", 0.0f).Value < 0.1f)
    {
        tuning.SetParameter("UI.TrackpadScrollSpeed.Min", 1.5f);
        tuning.SetParameter("UI.TrackpadScrollSpeed.Mid", 0.5f);
        tuning.SetParameter("UI.TrackpadScrollSpeed.Max", 0.15f);
    }
    tuning.GetParameter("UI.TrackpadScrollSpeedSkyMap.Min", 1.3f);
    tuning.GetParameter("UI.TrackpadScrollSpeedSkyMap.Mid", 1.0f);
    tuning.GetParameter("UI.TrackpadScrollSpeedSkyMap.Max", 0.7f);
    AddParameterLink("UI.TrackpadShiftZoomSpeed", [this](float speed) { trackpadShiftZoomSpeed = speed; });
    AddParameterLink("UI.TrackpadShiftRotationSpeed", [this](float speed) { trackpadShiftRotationSpeed = speed; });
    const struct
    {
        const char* name;
        float* speed;
    } scrollSpeeds[] = {{"UI.TrackpadScrollSpeed.Min", &trackpadScrollSpeeds[0]},
                        {"UI.TrackpadScrollSpeed.Mid", &trackpadScrollSpeeds[1]},
                        {"UI.TrackpadScrollSpeed.Max", &trackpadScrollSpeeds[2]},
                        {"UI.TrackpadScrollSpeedSkyMap.Min", &skyMapScrollSpeeds[0]},
                        {"UI.TrackpadScrollSpeedSkyMap.Mid", &skyMapScrollSpeeds[1]},
                        {"UI.TrackpadScrollSpeedSkyMap.Max", &skyMapScrollSpeeds[2]}};
    for (const auto& scroll : scrollSpeeds)
        AddParameterLink(scroll.name, [this, speed = scroll.speed](float value) {
            *speed = value;
            OnScaleChanged(currentScale);
        });

    AddParameterLink("OrbellineRadius", [this](float radius) { globeRadius = radius; });
    tuning.GetParameter("Atmosphere.HeightFactor", 1.0f);
    tuning.GetParameter("Mark.Size.SkyMapFactor", 5000.0f);
    AddParameterLink("Mark.Size.SkyMapFactor", [this](float factor) { markSkyMapFactor = factor; });
    AddParameterLink("Atmosphere.HeightFactor", [this](float factor) { atmosphereHeightFactor = factor; });

    if (!regularFont)
        return;
    AddParameterLink("FontPaddingX", "FontPaddingY", [this](float x, float y) {
        regularFont->SetTexelOffset(Ogre::Vector2(x, y));
        RebuildGroupCaptions();
    });
    AddParameterLink("FontPaddingItalicX", "FontPaddingItalicY", [this](float x, float y) {
        italicFont->SetTexelOffset(Ogre::Vector2(x, y));
        RebuildGroupCaptions();
    });
    AddParameterLink("TextLetterSpacing", "TextLetterSpacingItalic", [this](float upright, float italic) {
        for (size_t i = 0; i < objectsGroups.size(); ++i)
            objectsGroups[i].m_fLetterSpacing = UsesItalicSpacing(i) ? italic : upright;
        RebuildGroupCaptions();
    });
}

void COrbelline::RebuildGroupCaptions()
{
    for (COrbellineObjectsGroup& group : objectsGroups)
        if (const CCaptionBatch* batch = group.GetCaptionBatch())
        {
            // Taken first: the batch goes when the captions are made anew.
            const std::string material = batch->GetBaseMaterialName();
            group.CreateCaptions(material);
        }
}

bool COrbelline::IsCameraMoving() const
{
    COrbellineCamera* current = cameraManager ? cameraManager->GetCurrentCamera() : nullptr;
    return current && current->IsMoving();
}

void COrbelline::ReadKeyboardSpeeds()
{
    keyboardMoveSpeed = tuning.GetParameter("UI.Keyboard.MoveSpeed", 0.0f).Value;
    keyboardScaleSpeed = tuning.GetParameter("UI.Keyboard.ScaleSpeed", 0.0f).Value;
    keyboardRotationSpeed = tuning.GetParameter("UI.Keyboard.RotationSpeed", 0.0f).Value;
}

void COrbelline::OnChange(TuningControl* control, const std::string& name, float* value)
{
    if (modeValues && control == modeValues.get())
    {
        // The mode's value stands in for the scene's until ResetModeValues.
        if (std::find(overriddenNames.begin(), overriddenNames.end(), name) == overriddenNames.end())
        {
            overriddenNames.push_back(name);
            valuesBeforeMode[name] = tuning.GetParameter(name, 0.0f).Value;
        }
        modeValues->GetParameter(name, *value);
        tuning.SetParameter(name, *value);
        return;
    }

    static const std::regex fontScaling("FontScaling\\..+");
    if (StartsWith(name, "UI."))
        ReadKeyboardSpeeds();
    else if (StartsWith(name, "Billboard.Size.") || StartsWith(name, "Camera."))
        OnScaleChanged(currentScale);
    else if (StartsWith(name, "FontScaling") && std::regex_match(name, fontScaling))
        LoadFontScalingParameters();
    else if (name == "TextLineInterval")
    {
        for (COrbellineObjectsGroup& group : objectsGroups)
            group.m_fLineInterval = *value;
        RebuildGroupCaptions();
    }
}
}
