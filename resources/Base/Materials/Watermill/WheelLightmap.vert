#version 330

// The mill wheel: the lightmap is read at the mesh's second texture set
// (where the wheel's face shows each point), turned by the lightmap unit's
// texture matrix (the sides' counter-rotation).

uniform mat4 worldViewProj;
uniform mat4 lightmapMatrix;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0;
    lightmapCoord = (lightmapMatrix * vec4(uv1, 0.0, 1.0)).xy;
}
