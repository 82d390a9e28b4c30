#version 330

uniform mat4 worldViewProj;
uniform vec4 camera_position;
uniform vec4 vNormalScale;
uniform vec4 RefractPerVertexParams;

in vec4 vertex;
in vec3 normal;

out vec2 brightCoord;

void main()
{
    // The light bends at the surface by its slope and travels down to the
    // floor ("RefractPerVertexParams".y below) before it lands. The surface's
    // slopes are small numbers: landing points must move by a good part of
    // the grid's spacing for the crowding to change the level read, or the
    // pattern stays within one step of the 16-bit texture.
    vec2 slope = normal.xy * vNormalScale.xy;
    float depth = vertex.z - RefractPerVertexParams.y;
    vec4 landed = vec4(vertex.xy + slope * RefractPerVertexParams.z * depth * 0.1, RefractPerVertexParams.y, 1.0);
    gl_Position = worldViewProj * landed;
    // The texture stays with the surface: where it lands crowded, a smaller level is read.
    brightCoord = vertex.xy * 0.02;
}
