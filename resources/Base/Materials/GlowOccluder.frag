#version 330

// Depth only: the object's own texture cuts its shape out where its alpha is
// below the reference (leaves, fences); at 0 every fragment stays.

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
