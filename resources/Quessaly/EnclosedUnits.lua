-- A pedestrian on an enclosed surface (the park, the helipad, a station
-- platform): the surface's walker strolls between two corners of it. The
-- scene names the surface ("UnitSurface"), whose grid of half-metre cells
-- comes from the kit's "<surface>.bin".
LoadSurface = true
CellSize = 0.5

function Proxy:Init() end
function Proxy:Render() end
function Proxy:CameraChanged() end

function Manager:Init()
    local name = UnitSurface .. "_walker"
    local unit = self:AddUnit(name .. "_dummy", name, name, "Stroll")
    if unit == nil then return end
    unit:SetVariable("pelvisName", name .. "_pelvis")
end

function Unit:Stroll()
    local at = self:GetPosition()
    local corners = {{at[1] - 3.5, at[2] - 2, at[3]}, {at[1] + 3.5, at[2] + 2, at[3]}}
    local next = 1
    while true do
        local corner = corners[next]
        self:FollowPath(corner[1], corner[2], corner[3])
        if self:OnPosition() then
            next = 3 - next
        end
        coroutine.yield()
    end
end
