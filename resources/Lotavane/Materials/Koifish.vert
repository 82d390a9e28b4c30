#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 cameraPosition;
uniform vec4 fogParameters;
uniform vec4 depthBias;
uniform vec4 fixedFunctionAmbient;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldNormal;
out vec3 toEye;
out float depthFade;
out vec3 baseLight;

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
}
