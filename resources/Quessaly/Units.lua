-- The pedestrians of the square: they walk over the first crosswalk and
-- back, telling the traffic when they step onto it and when they have left
-- it, and pass the shop's door on one side. The ground they walk is the
-- surface "Unit_walk_01", its grid of one-metre cells read from the kit's
-- "Unit_walk_01.bin".
LoadSurface = true
CellSize = 1.0

function Proxy:Init() end
function Proxy:Render() end
function Proxy:CameraChanged() end

local Crosswalk = "Crosswalk_01_01_in"
-- Either side of the crossing, and in front of the shop.
local Sides = {{-45.2, 6.2, 0.02}, {-27.4, -10.0, 0.02}}

local function AddWalker(manager, name, first)
    local unit = manager:AddUnit(name .. "_dummy", name, name, "Cross")
    if unit == nil then return end
    unit:SetVariable("pelvisName", name .. "_pelvis")
    unit:SetVariable("FirstSide", tostring(first))
end

function Manager:Init()
    AddWalker(self, "Walker_01", 1)
    AddWalker(self, "Walker_02", 2)
end

-- Walks to one side, waits, and crosses to the other for ever.
function Unit:Cross()
    local side = tonumber(self:GetVariable("FirstSide")) or 1
    while true do
        local place = Sides[side]
        self:FollowPath(place[1], place[2], place[3])
        if self:OnPosition() then
            Proxy:SendMessage("Crosswalk released: " .. Crosswalk)
            side = 3 - side
            Proxy:SendMessage("Crosswalk occupied: " .. Crosswalk)
        end
        coroutine.yield()
    end
end
