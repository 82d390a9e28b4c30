#version 330

// Normal mapping: the light direction in tangent space and the reflected eye
// direction in object space, per vertex.

uniform mat4 worldViewProj;
uniform vec4 lightPosition;
uniform vec3 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec3 tangent;
in vec3 binormal;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out vec3 lightDirection;
out vec3 reflected;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0;
    lightmapCoord = uv1;

    mat3 toTangent = transpose(mat3(tangent, binormal, normal));
    vec3 toLight = lightPosition.xyz - vertex.xyz * lightPosition.w;
    vec3 toEye = eyePosition - vertex.xyz;
    lightDirection = toTangent * toLight;
    reflected = reflect(-normalize(toEye), normalize(normal));
}
