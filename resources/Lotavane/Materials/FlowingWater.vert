#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 cameraPosition;
uniform float time;
uniform float bumpTile;
uniform vec4 bump1_speed;
uniform vec4 bump2_speed;
uniform vec4 bump3_speed;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 rippleCoord[3];
out vec4 screenPosition;
out vec3 worldNormal;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    screenPosition = gl_Position;
    rippleCoord[0] = uv0 * bumpTile + bump1_speed.xy * time;
    rippleCoord[1] = uv0 * bumpTile * 1.7 + bump2_speed.xy * time;
    rippleCoord[2] = uv0 * bumpTile * 0.6 + bump3_speed.xy * time;
    worldNormal = mat3(world) * normal;
    toEye = cameraPosition - (world * vertex).xyz;
}
