#version 330

// A snow flake: all four vertices carry the flake's centre; texture
// coordinate 0 is the corner's offset from it (already turned and scaled),
// laid out facing the camera. The flake's alpha comes in the vertex colour.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 cornerCoord;
out float flakeAlpha;

void main()
{
    vec4 eye = viewMatrix * vec4(vertex.xyz, 1.0);
    eye.xy += uv0;
    gl_Position = projMatrix * eye;
    cornerCoord = uv1;
    flakeAlpha = colour.a;
}
