#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 cameraPosition;
uniform mat4 matCausticProjection;
uniform vec4 causticAttenParameters;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out vec2 causticCoord;
out float causticWeight;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec4 worldPosition = world * vertex;
    texCoord = uv0;
    causticCoord = (matCausticProjection * worldPosition).xy;
    float distance = length(cameraPosition - worldPosition.xyz);
    causticWeight = clamp((causticAttenParameters.y - distance) / max(causticAttenParameters.y - causticAttenParameters.x, 1.0), 0.0, 1.0);
}
