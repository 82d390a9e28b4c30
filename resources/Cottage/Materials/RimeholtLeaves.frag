#version 330

// Rimeholt's foliage: its picture as it is, cut out below "alphaRef". The
// firs stand still, so nothing scales their colour (the swaying foliage's
// programs would draw them black without the leaves' wave parameters).
uniform sampler2D diffuseMap;
uniform float alphaRef;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    if (diffuse.a < alphaRef)
        discard;
    fragColour = diffuse;
}
