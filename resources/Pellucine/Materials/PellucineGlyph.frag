#version 330

// The texture tinted by the diffuse colour (the faces dim their marks and
// colons through it); the alpha of texture and diffuse colour faded by the
// opacity.

uniform sampler2D diffuseMap;
uniform vec4 diffuseColour;
uniform float opacity;

in vec2 diffuseCoord;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, diffuseCoord);
    fragColour = vec4(texel.rgb * diffuseColour.rgb, texel.a * diffuseColour.a * opacity);
}
