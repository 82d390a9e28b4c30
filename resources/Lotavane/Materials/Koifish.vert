#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 cameraPosition;
uniform vec4 fogParameters;
uniform vec4 depthBias;
uniform vec4 fixedFunctionAmbient;
uniform mat4 matCausticProjection;
uniform vec4 causticAttenParameters;
uniform mat4 matShadowProjection;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldNormal;
out vec3 toEye;
out float depthFade;
out vec3 baseLight;
out vec2 causticCoord;
out float causticWeight;
out vec4 shadowCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    gl_Position.z += depthBias.x * gl_Position.w;
    vec4 worldPosition = world * vertex;
    worldNormal = mat3(world) * normal;
    toEye = cameraPosition - worldPosition.xyz;
    texCoord = uv0;
    // Deeper koi sink into the water's colour.
    depthFade = clamp((-worldPosition.z - fogParameters.y) / max(fogParameters.z - fogParameters.y, 1.0), 0.0, 1.0);
    baseLight = fixedFunctionAmbient.rgb;
    causticCoord = (matCausticProjection * worldPosition).xy;
    shadowCoord = matShadowProjection * worldPosition;
    causticWeight = clamp((causticAttenParameters.y - length(toEye)) / max(causticAttenParameters.y - causticAttenParameters.x, 1.0), 0.0, 1.0);
}
