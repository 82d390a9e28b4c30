#include "Common/Units/UnitSpeedLinks.h"

#include <AnimationController.h>
#include <CTuningControlListener.h>
#include <CUnit.h>

#include <algorithm>

void LinkUnitSpeeds(CTuningControlListener& listener, const std::vector<CUnit*>& units,
                    const UnitSpeedLinkOptions& options)
{
    for (CUnit* unit : units)
    {
        const std::string* origName = unit ? unit->FindVariable("OrigName") : nullptr;
        if (!origName)
            continue;
        std::string name = *origName;
        if (options.underscoreSpaces)
            std::replace(name.begin(), name.end(), ' ', '_');
        const std::string speedName = "Units.People.Speeds." + name;
        const std::string referenceName = "Units.People.OrigSpeeds." + name;
        if (options.defaultSpeed >= 0.0f)
            listener.GetParameter(speedName, options.defaultSpeed);
        if (options.defaultReferenceSpeed >= 0.0f)
            listener.GetParameter(referenceName, options.defaultReferenceSpeed);
        const std::vector<std::string> animations = options.animations;
        listener.AddParameterLink(speedName, referenceName, [unit, animations](float speed, float referenceSpeed) {
            unit->SetSpeed(speed);
            for (const std::string& animation : animations)
            {
                if (unit->GetAnimationController().FindAnimation(animation))
                    unit->DoAddSpeedDependentAnimation(animation, referenceSpeed);
            }
            unit->UpdateAnimationSpeeds();
        });
    }
}

void LinkUnitSpeeds(CTuningControlListener& listener, const std::vector<CUnit*>& units,
                    const std::vector<std::string>& animations)
{
    UnitSpeedLinkOptions options;
    options.animations = animations;
    LinkUnitSpeeds(listener, units, options);
}
