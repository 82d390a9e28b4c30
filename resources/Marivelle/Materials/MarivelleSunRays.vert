#version 330

// Shafts of light in one instanced batch: each copy's world matrix comes from
// the engine's matrix array by the copy's number (uv1), its fade from
// "alphaValues". The caustic pattern is projected onto the shaft through
// "texProjMatrix" (the caustic camera's scrolled projection, mapped to
// texture space).
uniform vec4 worldMatrix3x4Array[768];
uniform mat4 viewProjMatrix;
uniform float alphaValues[64];
uniform mat4 texProjMatrix;
uniform vec4 colourFactor;

in vec4 vertex;
in vec2 uv0;
in float uv1;

out vec4 causticCoord;
out vec2 shaftCoord;
out float shaftAlpha;
out vec4 tint;

void main()
{
    int copy = int(uv1 + 0.5);
    int row = copy * 3;
    vec4 world = vec4(dot(worldMatrix3x4Array[row], vertex), dot(worldMatrix3x4Array[row + 1], vertex),
                      dot(worldMatrix3x4Array[row + 2], vertex), 1.0);
    gl_Position = viewProjMatrix * world;
    causticCoord = texProjMatrix * world;
    shaftCoord = uv0;
    shaftAlpha = alphaValues[copy];
    tint = colourFactor;
}
