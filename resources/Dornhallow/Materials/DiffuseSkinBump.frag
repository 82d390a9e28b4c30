#version 330

// A skinned figure's fur: the diffuse texture under the scene's ambient
// light and the lights handed to it (a pass light mask picks them), its
// surface roughened by the bump map, tilted along the screen-space
// directions of the texture (no tangents needed).

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
uniform vec4 ambient;
uniform float bumpStrength = 0.6;

in vec2 texCoord;
in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 normal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    vec3 dpx = dFdx(worldPosition);
    vec3 dpy = dFdy(worldPosition);
    vec2 dtx = dFdx(texCoord);
    vec2 dty = dFdy(texCoord);
    vec3 tangent = dpx * dty.y - dpy * dtx.y;
    vec3 binormal = dpy * dtx.x - dpx * dty.x;
    if (length(tangent) > 0.0 && length(binormal) > 0.0)
    {
        vec3 bump = texture(bumpMap, texCoord).xyz * 2.0 - 1.0;
        normal = normalize(normal + (normalize(tangent) * bump.x + normalize(binormal) * bump.y) * bumpStrength);
    }
    fragColour = vec4(diffuse.rgb * (ambient.rgb + SceneLightsDiffuse(worldPosition, normal)), diffuse.a);
}
