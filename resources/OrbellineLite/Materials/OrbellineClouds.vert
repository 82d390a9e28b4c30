#version 330

// The cloud sphere: raised or flattened with the relief, fogged linearly.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 cameraPosition;
uniform vec4 sunPosition;
// (globe radius, clouds' height factor, 0, 0)
uniform vec4 heightParameters;
// (0, start, end, 1 / (end - start))
uniform vec4 fogParameters;

in vec4 vertex;
in vec3 normal;
in vec4 uv0;

out vec2 cloudCoord;
out vec3 worldNormal;
out vec3 sunDirection;
out float fogAmount;

void main()
{
    vec3 position = vertex.xyz;
    float radius = length(position);
    position = position / max(radius, 1e-6) * ((radius - heightParameters.x) * heightParameters.y + heightParameters.x);
    gl_Position = worldViewProj * vec4(position, 1.0);
    vec3 worldPosition = (world * vec4(position, 1.0)).xyz;
    worldNormal = normalize(mat3(world) * normal);
    sunDirection = normalize(sunPosition.xyz - worldPosition * sunPosition.w);
    cloudCoord = uv0.xy;
    fogAmount = clamp((length(cameraPosition.xyz - worldPosition) - fogParameters.y) * fogParameters.w, 0.0, 1.0);
}
