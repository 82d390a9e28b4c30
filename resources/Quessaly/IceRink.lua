-- The skaters: round and round the rink on a rounded rectangle of their own
-- (they need no walk surface).
function Proxy:Init() end
function Proxy:Render() end
function Proxy:CameraChanged() end

function Manager:Init()
    self:AddCustomPathPoint(7, -18, 0.12)
    self:AddCustomPathPoint(29, -18, 0.12)
    self:AddCustomPathPoint(29, -6, 0.12)
    self:BuildCustomPath("Rink", "FilletRect")
    for i = 1, 2 do
        local name = "Skater_0" .. i
        local unit = self:AddUnit(name .. "_dummy", name, name, "Skate")
        if unit ~= nil then
            unit:SetVariable("pelvisName", name .. "_pelvis")
        end
    end
end

function Unit:Skate()
    self:SetCustomPath("Rink")
    self:SetPathLoop(true)
    while true do
        self:Move()
        coroutine.yield()
    end
end
