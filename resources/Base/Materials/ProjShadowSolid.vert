#version 330

// Where the receiving point falls in the shadow pictures: their cameras'
// clip coordinates (shadowCount 1: texProjMatrix; 2: texProjMatrix1 and texProjMatrix2).

uniform mat4 worldViewProj;
uniform mat4 world;
uniform mat4 texProjMatrix;
uniform mat4 texProjMatrix1;
uniform mat4 texProjMatrix2;
uniform float shadowCount;

in vec4 vertex;

out vec4 directCoord;
out vec4 ambientCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec4 worldPosition = world * vertex;
    if (shadowCount > 1.5)
    {
        directCoord = texProjMatrix1 * worldPosition;
        ambientCoord = texProjMatrix2 * worldPosition;
    }
    else
    {
        directCoord = texProjMatrix * worldPosition;
        ambientCoord = directCoord;
    }
}
