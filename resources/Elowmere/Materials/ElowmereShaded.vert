#version 330

// The valley's surfaces: world position and normal for the morning light,
// the texture set and the light map's set (the third with USE_THIRD_TEXCOORD).

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
#ifdef USE_THIRD_TEXCOORD
in vec2 uv2;
#endif

out vec2 texCoord;
out vec2 lightCoord;
out vec3 worldNormal;
out vec3 worldPosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldPosition = (world * vertex).xyz;
    worldNormal = mat3(world) * normal;
    texCoord = uv0;
#ifdef USE_THIRD_TEXCOORD
    lightCoord = uv2;
#else
    lightCoord = uv0;
#endif
}
