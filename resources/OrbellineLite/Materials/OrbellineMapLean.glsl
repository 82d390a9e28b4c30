// Leans the normal n of a globe surface along its map: lean.x along the
// direction in which the map's u grows, lean.y along v. Those directions come
// from how the point (toCamera) and the map coordinates (coord) change across
// the screen, so a normal map tilts the normal along the surface and never
// bends it off to one side of the world.
vec3 LeanAlongMap(vec3 n, vec3 toCamera, vec2 coord, vec2 lean)
{
    vec3 acrossY = cross(dFdy(toCamera), n);
    vec3 acrossX = cross(n, dFdx(toCamera));
    vec2 uvX = dFdx(coord);
    vec2 uvY = dFdy(coord);
    vec3 alongU = -(acrossY * uvX.x + acrossX * uvY.x);
    vec3 alongV = -(acrossY * uvX.y + acrossX * uvY.y);
    float frame = inversesqrt(max(max(dot(alongU, alongU), dot(alongV, alongV)), 1e-30));
    return normalize(n + (alongU * lean.x + alongV * lean.y) * frame);
}
