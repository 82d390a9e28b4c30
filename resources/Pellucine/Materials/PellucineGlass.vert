#version 330

// The glass's edge term: the more the surface turns away from the eye, the
// more it reflects, sharpened by "fFresnelPower".

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;
uniform float fFresnelPower;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
out float edge;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldPosition = (world * vertex).xyz;
    worldNormal = mat3(world) * normal;
    texCoord = uv0;
    float facing = abs(dot(normalize(worldNormal), normalize(eyePosition - worldPosition)));
    edge = pow(1.0 - facing, max(fFresnelPower, 0.01));
}
