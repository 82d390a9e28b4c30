#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
in vec2 uv1;

out vec2 texCoord;
out vec2 lightCoord;
out vec2 skyCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec3 worldPosition = (world * vertex).xyz;
    vec3 worldNormal = normalize(mat3(world) * normal);
    vec3 mirrored = reflect(normalize(worldPosition - eyePosition), worldNormal);
    texCoord = uv0;
    lightCoord = uv1;
    // The sky picture seen in the pane: across by the direction's heading, up by its height.
    skyCoord = vec2(0.5 + 0.5 * mirrored.x, 0.5 - 0.5 * mirrored.z);
}
