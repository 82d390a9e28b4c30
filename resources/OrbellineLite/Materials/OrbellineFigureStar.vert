#version 330

uniform mat4 worldViewProj;
uniform mat4 view;
uniform float scale;

// The star's centre in xyz, its size in w.
in vec4 vertex;
in vec4 colour;
in vec2 uv0;

out vec2 cornerUV;
out vec4 starColour;

void main()
{
    // Spread the corner across the view: the camera's right and up axes.
    vec3 right = vec3(view[0][0], view[1][0], view[2][0]);
    vec3 up = vec3(view[0][1], view[1][1], view[2][1]);
    vec2 offset = (uv0 - vec2(0.5)) * vertex.w * scale * 500000.0;
    gl_Position = worldViewProj * vec4(vertex.xyz + right * offset.x + up * offset.y, 1.0);
    starColour = colour;
    cornerUV = uv0;
}
