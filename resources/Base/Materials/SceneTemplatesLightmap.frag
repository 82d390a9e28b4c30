#version 330

// Diffuse texture lit by a baked light map on the second texture set.

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;

in vec2 diffuseCoord;
in vec2 lightmapCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    fragColour = vec4(diffuse.rgb * texture(lightMap, lightmapCoord).rgb, diffuse.a);
}
