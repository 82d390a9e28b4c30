#version 330

uniform mat4 worldViewProj;
uniform vec4 RefractPerVertexParams;
uniform vec4 aspects;
uniform vec4 tcTransform;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 slope;
out vec2 screenCoord;
out vec2 belowCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    // Deeper floors and stronger displacement bend the light more.
    slope = normal.xy * RefractPerVertexParams.w * (1.0 + RefractPerVertexParams.z) * (1.0 - 0.05 * RefractPerVertexParams.y);
    // The picture's place on a wide display, for the glints that stay put on screen.
    screenCoord = (gl_Position.xy / gl_Position.w) * tcTransform.xy * vec2(aspects.z, 1.0) + tcTransform.zw;
    // The underwater picture is taken by the same camera: the point of it
    // straight behind this one on screen (its first row is the top of the view).
    belowCoord = gl_Position.xy / gl_Position.w * vec2(0.5, -0.5) + 0.5;
}
