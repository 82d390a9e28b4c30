-- The haunted garden's walking units: a witch, an imp and a fat spider that
-- wander between places on the near bank, shown once their walk begins.
-- The ground they walk is the saved surface "UnitSurface.bin".
LoadSurface = true

function Proxy:Init() end
function Proxy:Render() end
function Proxy:CameraChanged() end

-- Adds a unit whose "OrigName" ties its speed to "Units.People.Speeds.<name>"
-- and whose rig plays "Walk" (and "Run" when given) as it moves.
local function AddWalker(manager, dummy, mesh, name, walk, rig, frames, runs)
    local unit = manager:AddUnit(dummy, mesh, name, walk)
    if unit == nil then return end
    unit:SetVariable("OrigName", name)
    unit:AddSkeletalAnimation("Walk", rig, "", 0, frames)
    if runs then
        unit:AddSkeletalAnimation("Run", rig, "", 0, frames)
    end
end

function Manager:Init()
    AddWalker(self, "Unit_witch01_dummy", "Unit_witch01", "Witch", "Wander", "Unit_witch01_Bip01", 60, true)
    AddWalker(self, "Unit_imp01_dummy", "Unit_imp01", "Imp", "Wander", "Unit_imp01_Bip01", 60, true)
    AddWalker(self, "Spider_fat_dummy_01", "Spider_fat_mesh_01", "FatSpider", "Wander",
              "Spider_fat_armature_01", 90, false)
end

-- Walks to one place after another for ever, looking its way. The scene
-- hides every unit once the script has made them; the walk shows it.
function Unit:Wander()
    self:StartUnblockedAnimation("Walk", -1, true, false)
    local places = {{-2600, 200, 0}, {-900, 1800, 0}, {1200, 400, 0}, {2400, 1600, 0}}
    local next = 1
    while true do
        self:SetVisible(true)
        local place = places[next]
        self:FollowPath(place[1], place[2], place[3])
        if self:OnPosition() then
            next = next % #places + 1
        end
        coroutine.yield()
    end
end
