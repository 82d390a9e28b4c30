#version 330

// The village's surfaces: the texture coordinate, the position on the screen
// (for the mirror texture), the world position and the direction toward the eye.
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec4 clipPosition;
out vec3 worldPosition;
out vec3 toEye;
out vec3 worldNormal;

void main()
{
    gl_Position = worldViewProj * vertex;
    clipPosition = gl_Position;
    texCoord = uv0;
    worldPosition = (world * vertex).xyz;
    toEye = eyePosition - worldPosition;
    worldNormal = mat3(world) * normal;
}
