-- The croft's units: the fisher on the bank with his rod, a farmhand with
-- his bag, a chicken pecking about the yard, the ducks' area on the river
-- and a bird over the fields. The ground they walk is "UnitSurface.bin".
LoadSurface = true

function Proxy:Init() end
function Proxy:Render() end
function Proxy:CameraChanged() end

function Manager:Init()
    self:AddUnit("Fisher_dummy01", "Fisher_mesh01", "Fisher_mesh01", "Stay")
    self:AddUnit("Dude_dummy01", "Dude_mesh01", "Dude_mesh01", "Wander")
    self:AddUnit("Cicken_dummy01", "Cicken_mesh01", "Cicken_mesh01", "Wander")
    self:AddUnit("DuckArea_dummy01", "DuckArea01", "DuckArea01", "Stay")
    self:AddUnit("Bird_dummy01", "Bird01", "Bird01", "Stay")
end

-- Stays where the scene put it.
function Unit:Stay()
    self:SetVisible(true)
    while true do
        coroutine.yield()
    end
end

-- Walks from one place of the yard to the next for ever.
function Unit:Wander()
    self:SetVisible(true)
    local places = {{-1400, -600, 0}, {-300, -900, 0}, {-800, 200, 0}}
    local next = 1
    while true do
        local place = places[next]
        self:FollowPath(place[1], place[2], place[3])
        if self:OnPosition() then
            next = next % #places + 1
        end
        coroutine.yield()
    end
end
