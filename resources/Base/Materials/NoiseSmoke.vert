#version 330

// Smoke: the picture moves with the first unit's texture matrix (its scroll);
// the light map keeps the second texture set.

uniform mat4 worldViewProj;
uniform mat4 textureMatrix;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 smokeCoord;
out vec2 lightCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    smokeCoord = (textureMatrix * vec4(uv0, 0.0, 1.0)).xy;
    lightCoord = uv1;
}
