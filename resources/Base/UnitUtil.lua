-- Shared helpers of the scene scripts; every script state runs this file
-- before the scene's own script.

-- Vector: a point or direction with its components at [1], [2] and [3]
-- (x and y on the ground, z up). The engine hands positions and angles to
-- scripts as Vectors.
Vector = {}
Vector.__index = Vector

function Vector.new(x, y, z)
    return setmetatable({x or 0, y or 0, z or 0}, Vector)
end

setmetatable(Vector, {__call = function(_, x, y, z) return Vector.new(x, y, z) end})

function Vector.__add(a, b)
    return Vector.new(a[1] + b[1], a[2] + b[2], a[3] + b[3])
end

function Vector.__sub(a, b)
    return Vector.new(a[1] - b[1], a[2] - b[2], a[3] - b[3])
end

-- A vector times a number, in either order.
function Vector.__mul(a, b)
    if type(a) == "number" then
        a, b = b, a
    end
    return Vector.new(a[1] * b, a[2] * b, a[3] * b)
end

function Vector.__div(a, b)
    return Vector.new(a[1] / b, a[2] / b, a[3] / b)
end

function Vector.__unm(a)
    return Vector.new(-a[1], -a[2], -a[3])
end

function Vector.__eq(a, b)
    return a[1] == b[1] and a[2] == b[2] and a[3] == b[3]
end

function Vector.__tostring(a)
    return string.format("(%g, %g, %g)", a[1], a[2], a[3])
end

function Vector:Length()
    return math.sqrt(self[1] * self[1] + self[2] * self[2] + self[3] * self[3])
end

-- The length on the ground, z left out.
function Vector:Length2D()
    return math.sqrt(self[1] * self[1] + self[2] * self[2])
end

function Vector:Distance(other)
    return (other - self):Length()
end

function Vector:Distance2D(other)
    return (other - self):Length2D()
end

function Vector:Dot(other)
    return self[1] * other[1] + self[2] * other[2] + self[3] * other[3]
end

function Vector:Cross(other)
    return Vector.new(self[2] * other[3] - self[3] * other[2],
                      self[3] * other[1] - self[1] * other[3],
                      self[1] * other[2] - self[2] * other[1])
end

-- The vector scaled to length 1; a zero vector stays zero.
function Vector:Normalized()
    local length = self:Length()
    if length == 0 then
        return Vector.new(0, 0, 0)
    end
    return self / length
end

-- The heading of the vector on the ground: radians about +Z from +X.
function Vector:Heading()
    return math.atan2(self[2], self[1])
end
