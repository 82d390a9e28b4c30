#include "Common/Units/UnitSpeedLinks.h"

#include <AnimationController.h>
#include <CTuningControlListener.h>
#include <CUnit.h>

void LinkUnitSpeeds(CTuningControlListener& listener, const std::vector<CUnit*>& units,
                    const std::vector<std::string>& animations)
{
    for (CUnit* unit : units)
    {
        const std::string* name = unit ? unit->FindVariable("OrigName") : nullptr;
        if (!name)
            continue;
        listener.AddParameterLink("Units.People.Speeds." + *name, "Units.People.OrigSpeeds." + *name,
                                  [unit, animations](float speed, float referenceSpeed) {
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
